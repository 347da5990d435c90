#pragma once
// The second pass on several threads. The DATA statements are cut into chunks of consecutive statements; each
// chunk is converted into text of its own and the texts are written in file order, the messages too. Value
// nodes are numbered across the file as one thread would number them: every chunk's nodes are first counted
// (a check of its values that writes nothing), and each chunk starts where the ones before it end. The output is
// therefore the same bytes whatever the number of threads.
#include <cstdint>
#include <functional>

#include "instances/instance_naming.h"
#include "instances/vocabulary_iris.h"
#include "rdf/term/triple_sink.h"
#include "step/diagnostics.h"
#include "step/exchange_file_reader.h"

namespace Instances {

struct ChunkedResult {
    std::uint64_t instances = 0;
    bool ok = true;  // every statement was taken by the sink
};

// The sink must offer forText(). threads: 1 converts on the calling thread alone.
ChunkedResult convertInChunks(Step::ExchangeFileReader& reader, const Namespaces& ns, const InstanceNaming& naming,
                              std::uint64_t firstNode, RdfCpp::TripleSink& sink, Step::Diagnostics& diagnostics,
                              unsigned threads, const Step::ExchangeFileReader::ProgressCallback& progress);

}  // namespace Instances
