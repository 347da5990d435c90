/*
 * Converts the DATA statements on several threads in file order. The reader's statements are
 * gathered into chunks of about chunkText bytes, and a wave holds two chunks for each thread. When
 * the wave fills, each chunk is parsed and its value nodes are counted on some worker. Each
 * chunk's first node number is then the sum of the counts before it. The chunks are written in
 * parallel into their own text, and those texts and each chunk's held messages go out in wave
 * order. A statement of bigStatement bytes or more closes the wave and is converted alone,
 * straight into the sink.
 */
#include "instances/chunked_conversion.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "instances/model_writer.h"
#include "step/record_parser.h"

namespace Instances {
namespace {

// Chunks of about this much statement text: small enough that a wave of them, converted, stays a few megabytes.
constexpr std::size_t chunkText = 64 << 10;
// A statement this long is converted alone, straight into the output: held as text, its statements (a mesh of a
// million points) could fill the memory.
constexpr std::size_t bigStatement = 1 << 20;

// Gives the counting writer somewhere to report, so a message is reported only once, by the
// writing run.
class SilentDiagnostics : public Step::Diagnostics {
public:
    void report(std::uint64_t, std::uint32_t, const std::string&) override {}
};

// Takes whatever the counting writer flushes, such as a large set's buffered triples, and accepts
// every triple.
class NullSink : public RdfCpp::TripleSink {
public:
    void prefix(const std::string&, const std::string&) override {}
    bool triple(const RdfCpp::Term&, const RdfCpp::Term&, const RdfCpp::Term&) override { return true; }
    bool finish() override { return true; }
};

// A chunk's messages, held to be passed on in file order.
class HeldMessages : public Step::Diagnostics {
public:
    struct Message {
        std::uint64_t line;
        std::uint32_t column;
        std::string text;
    };
    // Keeps the report for passOn instead of printing it, so a chunk written on another thread
    // cannot interleave its messages with those of earlier chunks.
    void report(std::uint64_t line, std::uint32_t column, const std::string& message) override {
        messages.push_back({line, column, message});
    }
    // Replays in the order reported and then empties the list, so a chunk reused in the next wave
    // starts with no messages.
    void passOn(Step::Diagnostics& to) {
        for (const Message& m : messages) to.report(m.line, m.column, m.text);
        messages.clear();
    }
    std::vector<Message> messages;
};

struct Chunk {
    std::vector<Step::Statement> statements;  // kept from chunk to chunk, so their text keeps its storage
    std::vector<Step::ExchangeFileReader::Problem> problems;
    // Tells which entries of problems are valid for the statements in use.
    std::vector<bool> hasProblem;
    // Parsed by the count, for the writing to use again.
    std::vector<Step::StepInstance> parsed;
    std::vector<Step::ParseError> errors;
    std::vector<bool> parsedOk;
    // Set by countNodes; writeChunk then uses parsed, errors and parsedOk rather than parsing
    // again, and clear() resets it.
    bool isParsed = false;
    std::size_t size = 0;  // statements in use
    std::size_t text = 0;
    std::uint64_t firstNode = 0;
    std::uint64_t nodes = 0;  // counted before writing
    std::uint64_t usedNodes = 0;
    std::uint64_t instances = 0;
    std::string output;
    HeldMessages messages;
    bool ok = true;

    // Keeps every vector's elements and their storage; output is cleared by writeChunk, messages
    // by passOn, and ok is overwritten by writeChunk.
    void clear() {
        size = 0;
        text = 0;
        isParsed = false;
    }
    // The six parallel vectors grow together, so every index below size is valid in each of them;
    // assigning into an existing statement reuses its text's storage.
    void add(const Step::Statement& statement, const Step::ExchangeFileReader::Problem* problem) {
        if (size == statements.size()) {
            statements.emplace_back();
            problems.emplace_back();
            hasProblem.push_back(false);
            parsed.emplace_back();
            errors.emplace_back();
            parsedOk.push_back(false);
        }
        Step::Statement& copy = statements[size];
        copy.text.assign(statement.text);
        copy.offset = statement.offset;
        copy.line = statement.line;
        copy.column = statement.column;
        copy.complete = statement.complete;
        copy.overlong = statement.overlong;
        hasProblem[size] = problem != nullptr;
        if (problem) problems[size] = *problem;
        ++size;
        text += statement.text.size();
    }
};

// What one thread keeps between chunks.
struct Worker {
    // The counter's start number does not matter, because countNodes only takes the difference of
    // countedNodes before and after a chunk.
    Worker(const Namespaces& ns, const InstanceNaming& naming) : counter(ns, naming, 0, silent, nowhere) {
        counter.setCounting(true);
    }
    SilentDiagnostics silent;
    NullSink nowhere;
    ModelWriter counter;
    // Scratch for writeChunk when the chunk was not parsed beforehand.
    Step::StepInstance instance;
    Step::ParseError error;
};

// A statement with a reader problem or a syntax error adds no nodes here, just as writeChunk
// reports it and skips it. The difference is taken because one worker's counter runs on across all
// the chunks that worker takes.
void countNodes(Chunk& chunk, Worker& worker) {
    const std::uint64_t before = worker.counter.countedNodes();
    for (std::size_t i = 0; i < chunk.size; ++i) {
        if (chunk.hasProblem[i]) continue;
        chunk.parsedOk[i] = Step::parseInstance(chunk.statements[i].text, chunk.parsed[i], chunk.errors[i]);
        if (chunk.parsedOk[i]) worker.counter.write(chunk.parsed[i], chunk.statements[i]);
    }
    chunk.nodes = worker.counter.countedNodes() - before;
    chunk.isParsed = true;
}

// Into the chunk's own text, or straight into direct.
void writeChunk(Chunk& chunk, Worker& worker, const Namespaces& ns, const InstanceNaming& naming,
                const RdfCpp::TripleSink& prototype, RdfCpp::TripleSink* direct) {
    chunk.output.clear();
    std::unique_ptr<RdfCpp::TripleSink> own;
    // Without a direct sink, the triples go into chunk.output through a text sink made from the
    // prototype.
    if (!direct) own = prototype.forText(chunk.output);
    RdfCpp::TripleSink& sink = direct ? *direct : *own;
    // Node numbers start at this chunk's place in the file, and messages are held so they can be
    // passed on in file order.
    ModelWriter writer(ns, naming, chunk.firstNode, chunk.messages, sink);
    for (std::size_t i = 0; i < chunk.size; ++i) {
        const Step::Statement& statement = chunk.statements[i];
        std::uint64_t line = 0;
        std::uint32_t column = 0;
        // A statement the reader flagged is reported at the problem's offset and is not converted.
        if (chunk.hasProblem[i]) {
            Step::positionOf(statement, chunk.problems[i].offset, line, column);
            chunk.messages.report(line, column, chunk.problems[i].message);
            continue;
        }
        Step::StepInstance& instance = chunk.isParsed ? chunk.parsed[i] : worker.instance;
        Step::ParseError& error = chunk.isParsed ? chunk.errors[i] : worker.error;
        if (chunk.isParsed ? chunk.parsedOk[i] : Step::parseInstance(statement.text, instance, error)) {
            writer.write(instance, statement);
        } else {
            Step::positionOf(statement, error.offset, line, column);
            chunk.messages.report(line, column, "syntax error: " + error.message + "; the instance is left out");
        }
    }
    // usedNodes is compared with the count after the wave. The direct sink is not finished here;
    // only a chunk's own text sink is.
    chunk.instances = writer.written();
    chunk.usedNodes = writer.nextNode() - chunk.firstNode;
    chunk.ok = writer.ok() && (!own || own->finish());
}

// Runs job(k, worker) for k below count on the threads, the calling one included.
template <class Job>
void onThreads(std::size_t count, std::vector<std::unique_ptr<Worker>>& workers, const Job& job) {
    // One worker or one job: everything runs on the calling thread, in order.
    if (workers.size() == 1 || count == 1) {
        for (std::size_t k = 0; k < count; ++k) job(k, *workers[0]);
        return;
    }
    // Each thread takes the next unclaimed index, so jobs finish in any order; each job touches
    // only its own chunk and its thread's worker.
    std::atomic<std::size_t> next{0};
    auto run = [&](Worker& worker) {
        for (std::size_t k; (k = next++) < count;) job(k, worker);
    };
    std::vector<std::thread> threads;
    // At most count - 1 extra threads, thread t using workers[t], while the calling thread uses
    // workers[0].
    for (std::size_t t = 1; t < workers.size() && t < count; ++t) threads.emplace_back(run, std::ref(*workers[t]));
    run(*workers[0]);
    // The threads are joined before returning, so every job's results are complete for the caller.
    for (std::thread& thread : threads) thread.join();
}

}  // namespace

ChunkedResult convertInChunks(Step::ExchangeFileReader& reader, const Namespaces& ns, const InstanceNaming& naming,
                              std::uint64_t firstNode, RdfCpp::TripleSink& sink, Step::Diagnostics& diagnostics,
                              unsigned threads, const Step::ExchangeFileReader::ProgressCallback& progress) {
    ChunkedResult result;
    if (threads == 0) threads = 1;
    std::vector<std::unique_ptr<Worker>> workers;
    for (unsigned t = 0; t < threads; ++t) workers.push_back(std::make_unique<Worker>(ns, naming));
    // Two chunks a thread, so a thread that finishes early finds another.
    std::vector<Chunk> wave(2 * threads);
    // wave[filled] is the chunk being filled; filled stays below wave.size() between calls.
    std::size_t filled = 0;  // complete chunks in the wave
    std::uint64_t nextNode = firstNode;
    wave[0].clear();

    auto runWave = [&](RdfCpp::TripleSink* direct) {
        if (filled == 0) return;
        // Writing in file order on one thread, each chunk starts at nextNode and its used nodes
        // become its count, so no counting pass is needed.
        if (workers.size() == 1 && !direct) {
            // One thread writes the chunks in order and knows where each one's nodes start without counting.
            for (std::size_t k = 0; k < filled; ++k) {
                wave[k].firstNode = nextNode;
                writeChunk(wave[k], *workers[0], ns, naming, sink, nullptr);
                nextNode += wave[k].nodes = wave[k].usedNodes;
            }
        } else {
            onThreads(filled, workers, [&](std::size_t k, Worker& worker) { countNodes(wave[k], worker); });
            // With nextNode 1001 and counts 5, 0 and 3, the chunks start at 1001, 1006 and 1006,
            // and nextNode becomes 1009.
            for (std::size_t k = 0; k < filled; ++k) {
                wave[k].firstNode = nextNode;
                nextNode += wave[k].nodes;
            }
            if (direct) {
                // The direct case holds only the big statement in wave[0]; it is written on this
                // thread into the sink itself.
                writeChunk(wave[0], *workers[0], ns, naming, sink, direct);
            } else {
                onThreads(filled, workers, [&](std::size_t k, Worker& worker) {
                    writeChunk(wave[k], worker, ns, naming, sink, nullptr);
                });
            }
        }
        // Output, messages and totals are merged in wave order, which is file order.
        for (std::size_t k = 0; k < filled; ++k) {
            Chunk& chunk = wave[k];
            chunk.messages.passOn(diagnostics);
            // A direct wave has already gone into the sink and has no text of its own.
            if (!direct) result.ok = sink.appendText(chunk.output) && result.ok;
            result.ok = chunk.ok && result.ok;
            result.instances += chunk.instances;
            // The count and the writing walk the same values; a difference would number two nodes alike.
            if (chunk.usedNodes != chunk.nodes) {
                diagnostics.report(0, 0, "internal error: value nodes counted and written differ");
                result.ok = false;
            }
        }
        filled = 0;
        wave[0].clear();
    };

    const bool read = reader.readStatements(
        [&](const Step::Statement& statement, const Step::ExchangeFileReader::Problem* problem) {
            // A chunk being filled is closed, then the wave runs so earlier statements go out
            // first. The big statement then runs alone; runWave leaves filled at 0 and wave[0]
            // cleared.
            if (statement.text.size() >= bigStatement) {
                if (wave[filled].size > 0) ++filled;
                runWave(nullptr);
                wave[0].add(statement, problem);
                filled = 1;
                runWave(&sink);
                return;
            }
            Chunk& chunk = wave[filled];
            chunk.add(statement, problem);
            // Statements are never split, so a chunk can exceed chunkText by up to one statement
            // below bigStatement.
            if (chunk.text < chunkText) return;
            if (++filled == wave.size()) runWave(nullptr);
            wave[filled].clear();
        },
        progress);
    // The last chunk, if it holds any statements, is still open after reading.
    if (wave[filled].size > 0) ++filled;
    runWave(nullptr);
    result.ok = read && result.ok;
    return result;
}

}  // namespace Instances
