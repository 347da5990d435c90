/*
 * Tests the exchange file reader end to end. Each case writes a model into a fresh temporary
 * directory, indexes it, and copies out the header, instance index and type table; only when
 * indexing succeeded does it read every instance in a second pass. Collected turns each diagnostic
 * into "line:column: message" text, so tests can compare places exactly. ReadRun holds the state
 * of one run and records, per instance, its number, first part name, first parameter's text and
 * starting line. gzipped builds compressed inputs in memory, and the last tests exercise the index
 * alone and the refusal of input that cannot be read.
 */
#include "step/exchange_file_reader.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <string>
#include <vector>

#include "test_support.h"

namespace {

// Keeps every report in the order it came, so tests can look at the first or the last.
struct Collected : Step::Diagnostics {
    std::vector<std::string> messages;
    void report(std::uint64_t line, std::uint32_t column, const std::string& message) override {
        messages.push_back(std::to_string(line) + ":" + std::to_string(column) + ": " + message);
    }
};

const char* const header =
    "ISO-10303-21;\nHEADER;\n"
    "FILE_DESCRIPTION(('ViewDefinition [CoordinationView]'),'2;1');\n"
    "FILE_NAME('house.ifc','2024-01-02T03:04:05',('Ann','Bob'),('ACME'),'pre 1','Tool \\X2\\00E4\\X0\\','');\n"
    "FILE_SCHEMA(('IFC4'));\nENDSEC;\n";

// One run over one file; the temporary directory lives as long as the run, so the model stays on
// disk until the checks end.
struct ReadRun {
    testsupport::TempDir dir;
    Collected diagnostics;
    struct Seen {
        std::uint64_t number;
        std::string name;
        std::string firstText;  // of the first parameter
    };
    std::vector<Seen> instances;
    std::vector<std::uint64_t> lines;
    bool indexed = false;
    // index() must come first. Header, instances and types are copied right after it even when it
    // fails, so refusals can still be checked, and readInstances runs only after a successful
    // index.
    void read(const std::string& content) {
        const std::string path = dir.file("m.ifc");
        testsupport::writeFile(path, content);
        Step::ExchangeFileReader reader(path, diagnostics);
        indexed = reader.index();
        header = reader.header();
        index = reader.instances();
        types = reader.types();
        if (!indexed) return;
        reader.readInstances([this](const Step::StepInstance& instance, const Step::Statement& statement) {
            const Step::StepRecord& part = instance.parts[0];
            // This is the text of the first value of the first part, or "" when that part has no
            // parameters; for example IFCA('x;y', ...) gives "x;y".
            const std::string first =
                part.count ? std::string(instance.values.text(instance.values[part.first])) : std::string();
            instances.push_back({instance.number, std::string(part.name), first});
            lines.push_back(statement.line);
        });
    }
    Step::ExchangeHeader header;
    Step::InstanceIndex index;
    Step::TypeTable types;
};

std::string gzipped(const std::string& text) {
    z_stream z{};
    // windowBits of 15 + 16 asks zlib for a gzip header and trailer instead of a zlib wrapper.
    // EXPECT is used rather than ASSERT because ASSERT_* only works in functions returning void.
    EXPECT_EQ(deflateInit2(&z, 6, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY), Z_OK);
    // deflateBound plus slack lets one deflate(Z_FINISH) call finish the stream, which the
    // Z_STREAM_END check relies on; the string is then cut to total_out.
    std::string out(deflateBound(&z, static_cast<uLong>(text.size())) + 64, '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(text.data()));
    z.avail_in = static_cast<uInt>(text.size());
    z.next_out = reinterpret_cast<Bytef*>(&out[0]);
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_FINISH), Z_STREAM_END);
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(ExchangeFileReader, ReadsTheHeaderAndIndexesEveryInstance) {
    ReadRun run;
    run.read(std::string(header) +
             "DATA;\n#1=IFCA('x;y' /* a ; comment */, (#2));\n/* between */ #2=(IFCB() IFCC(1.));\n"
             "#10=IFCA($,());\nENDSEC;\nEND-ISO-10303-21;\n");
    ASSERT_TRUE(run.indexed);
    EXPECT_TRUE(run.diagnostics.messages.empty()) << run.diagnostics.messages[0];
    EXPECT_EQ(run.header.descriptions, std::vector<std::string>{"ViewDefinition [CoordinationView]"});
    EXPECT_EQ(run.header.implementationLevel, "2;1");
    EXPECT_EQ(run.header.name, "house.ifc");
    EXPECT_EQ(run.header.timeStamp, "2024-01-02T03:04:05");
    EXPECT_EQ(run.header.authors, (std::vector<std::string>{"Ann", "Bob"}));
    EXPECT_EQ(run.header.organizations, std::vector<std::string>{"ACME"});
    EXPECT_EQ(run.header.originatingSystem, "Tool \xC3\xA4");
    EXPECT_EQ(run.header.schemas, std::vector<std::string>{"IFC4"});

    // There are three instances though numbers run to 10: the index holds only numbers that
    // appear.
    EXPECT_EQ(run.index.size(), 3u);
    EXPECT_EQ(run.index.largestNumber(), 10u);
    // #2 is complex, so its type lists its part names in order. #1 and #10 are both IFCA and share
    // one type entry, and #3 was never defined, so it has none.
    EXPECT_EQ(run.types.names(run.index.typeOf(2)), (std::vector<std::string>{"IFCB", "IFCC"}));
    EXPECT_EQ(run.index.typeOf(1), run.index.typeOf(10));
    EXPECT_EQ(run.index.typeOf(3), Step::InstanceIndex::none);

    ASSERT_EQ(run.instances.size(), 3u);
    EXPECT_EQ(run.instances[0].firstText, "x;y");
    EXPECT_EQ(run.lines, (std::vector<std::uint64_t>{8, 9, 10}));
}

// Statements much longer than the reading block, a string and a comment crossing block boundaries.
TEST(ExchangeFileReader, ReadsStatementsAcrossReadingBlocks) {
    ReadRun run;
    // 3 << 20 gives a string of 3 MiB, and 2 << 20 puts 2 MiB of semicolons inside a comment; none
    // of those semicolons may end a statement.
    const std::string text(3 << 20, 'x');
    run.read(std::string(header) + "DATA;\n#1=IFCA('" + text + "''s');\n/*" + std::string(2 << 20, ';') +
             "*/\n#2=IFCA(\n1);\nENDSEC;\nEND-ISO-10303-21;\n");
    ASSERT_TRUE(run.indexed);
    EXPECT_TRUE(run.diagnostics.messages.empty());
    ASSERT_EQ(run.instances.size(), 2u);
    // The doubled quote '' reads as one quote, so the value is the long text followed by "'s".
    EXPECT_EQ(run.instances[0].firstText, text + "'s");
    EXPECT_EQ(run.lines, (std::vector<std::uint64_t>{8, 10}));
}

TEST(ExchangeFileReader, ReadsAGzipCompressedModelAsThePlainOne) {
    const std::string model = std::string(header) + "DATA;\n#1=IFCA('x');\n#2=IFCB(#1);\nENDSEC;\nEND-ISO-10303-21;\n";
    ReadRun run;
    // This is the same kind of model passed through gzipped; line numbers count lines of the
    // decompressed text.
    run.read(gzipped(model));
    ASSERT_TRUE(run.indexed) << run.diagnostics.messages[0];
    EXPECT_TRUE(run.diagnostics.messages.empty());
    EXPECT_EQ(run.header.schemas, std::vector<std::string>{"IFC4"});
    ASSERT_EQ(run.instances.size(), 2u);
    EXPECT_EQ(run.instances[0].firstText, "x");
    EXPECT_EQ(run.lines, (std::vector<std::uint64_t>{8, 9}));
}

TEST(ExchangeFileReader, SkipsAByteOrderMark) {
    ReadRun run;
    run.read("\xEF\xBB\xBF" + std::string(header) + "DATA;\n#1=IFCA(1);\nENDSEC;\nEND-ISO-10303-21;\n");
    ASSERT_TRUE(run.indexed) << run.diagnostics.messages[0];
    EXPECT_TRUE(run.diagnostics.messages.empty());
    EXPECT_EQ(run.header.schemas, std::vector<std::string>{"IFC4"});
    ASSERT_EQ(run.instances.size(), 1u);
}

TEST(ExchangeFileReader, ReportsASyntaxErrorWithItsPlaceAndGoesOn) {
    ReadRun run;
    run.read(std::string(header) + "DATA;\n#1=IFCA(1);\n#2=IFCA(1,\n  ,2);\n#3=IFCA(3);\nENDSEC;\nEND-ISO-10303-21;\n");
    ASSERT_TRUE(run.indexed);
    ASSERT_EQ(run.diagnostics.messages.size(), 1u);
    // rfind with position 0 only matches at the start, so this checks the message begins with the
    // place and kind.
    EXPECT_EQ(run.diagnostics.messages[0].rfind("10:3: syntax error", 0), 0u) << run.diagnostics.messages[0];
    ASSERT_EQ(run.instances.size(), 2u);
    EXPECT_EQ(run.instances[1].number, 3u);
}

// A stray byte before ENDSEC is reported where it stands; everything before it is read.
TEST(ExchangeFileReader, ReportsStrayBytesBeforeEndsecAndReadsTheRest) {
    const std::pair<std::string, std::string> cases[] = {
        {std::string("\0ENDSEC", 7), "9:1: stray byte 0x00 before ENDSEC; it is ignored"},
        {"  \x7F ENDSEC", "9:3: stray byte 0x7F before ENDSEC; it is ignored"},
        {"junk\nENDSEC", "9:1: stray text 'junk' before ENDSEC; it is ignored"},
    };
    for (const auto& c : cases) {
        ReadRun run;
        run.read(std::string(header) + "DATA;\n#1=IFCA(1);\n" + c.first + ";\nEND-ISO-10303-21;\n");
        ASSERT_TRUE(run.indexed) << run.diagnostics.messages[0];
        ASSERT_EQ(run.diagnostics.messages.size(), 1u);
        EXPECT_EQ(run.diagnostics.messages[0], c.second);
        EXPECT_EQ(run.instances.size(), 1u);
    }
}

TEST(ExchangeFileReader, KeepsTheFirstOfTwoInstancesWithOneNumber) {
    ReadRun run;
    // The second #1 is reported and dropped, so the one instance read keeps the first statement's
    // type name.
    run.read(std::string(header) + "DATA;\n#1=IFCA(1);\n#1=IFCB(2);\nENDSEC;\nEND-ISO-10303-21;\n");
    ASSERT_TRUE(run.indexed);
    ASSERT_EQ(run.diagnostics.messages.size(), 1u);
    EXPECT_NE(run.diagnostics.messages[0].find("defined twice"), std::string::npos);
    ASSERT_EQ(run.instances.size(), 1u);
    EXPECT_EQ(run.instances[0].name, "IFCA");
}

// Both passes agree on what is an instance: a DATA inside the HEADER section starts no data for either, so an
// instance there never meets the index entry of another instance with its number.
TEST(ExchangeFileReader, ADataKeywordTheIndexSkippedStartsNoInstances) {
    ReadRun run;
    run.read(
        "ISO-10303-21;\nHEADER;\nFILE_DESCRIPTION((''),'2;1');\nFILE_NAME('','',(''),(''),'','','');\n"
        "FILE_SCHEMA(('IFC4'));\nDATA;\n#6=(IFCB(1)IFCC(2)IFCD(3));\nENDSEC;\n"
        "DATA;\n#6=IFCA(1,2,3);\nENDSEC;\nEND-ISO-10303-21;\n");
    ASSERT_TRUE(run.indexed);
    ASSERT_EQ(run.instances.size(), 1u);
    EXPECT_EQ(run.instances[0].name, "IFCA");
    EXPECT_EQ(run.lines, std::vector<std::uint64_t>{10});
}

TEST(ExchangeFileReader, IndexesSparseNumbersWithoutADenseTableForThem) {
    Step::InstanceIndex index;
    // add returns true for a new number and false for one already present, and a refused add keeps
    // the first type: typeOf(10^12) stays 1 after the attempt with 2.
    EXPECT_TRUE(index.add(1, 0));
    EXPECT_TRUE(index.add(1000000000000ull, 1));
    EXPECT_FALSE(index.add(1000000000000ull, 2));
    EXPECT_FALSE(index.add(1, 2));
    EXPECT_EQ(index.typeOf(1000000000000ull), 1u);
    EXPECT_EQ(index.largestNumber(), 1000000000000ull);
    EXPECT_EQ(index.size(), 2u);
}

TEST(ExchangeFileReader, RefusesFilesThatCannotBeConverted) {
    struct Case {
        std::string content;
        const char* message;
    };
    // Each case only checks that the last message contains the phrase. A header followed directly
    // by END-ISO-10303-21 has no DATA section, a model lacking its closing END-ISO-10303-21 line
    // counts as cut off, and the first 60 bytes of a valid gzip stream end before the compressed
    // data does.
    const Case cases[] = {
        {"", "not an exchange file"},
        {"<?xml version='1.0'?><ifc/>", "not an exchange file"},
        {std::string(8 << 20, 'x'), "not an exchange file"},
        {std::string(header) + "END-ISO-10303-21;\n", "no DATA section"},
        {std::string(header) + "DATA;\n#1=IFCA(1);\n#2=IFCA('cut", "cut off"},
        {std::string(header) + "DATA;\n#1=IFCA(1);\nENDSEC;\n", "cut off"},
        {std::string("PK\x03\x04\x14\0\0\0", 8) + "model.ifc", "a zip archive (.ifczip)"},
        {gzipped("<?xml version='1.0'?><ifc/>"), "gzip-compressed, but what it holds is not an exchange file"},
        {gzipped(std::string(header) + "DATA;\n#1=IFCA(1);\nENDSEC;\nEND-ISO-10303-21;\n").substr(0, 60),
         "the gzip data is cut off"},
        {std::string("\x1F\x8B\x08\0\0\0\0\0\0\x03garbage", 17), "the gzip data is corrupt"},
    };
    for (const Case& c : cases) {
        ReadRun run;
        run.read(c.content);
        EXPECT_FALSE(run.indexed) << c.content;
        ASSERT_FALSE(run.diagnostics.messages.empty()) << c.content;
        EXPECT_NE(run.diagnostics.messages.back().find(c.message), std::string::npos)
            << run.diagnostics.messages.back();
    }
}

}  // namespace
