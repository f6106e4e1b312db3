// Feeds bytes to the Windows program reader and, where they read as a program, to the resource
// section writer: every resource read lies inside the input, and a program the writer accepts
// comes out readable with every resource it had plus the one added.
#include <cstdlib>
#include <map>
#include <tuple>

#include "platform/io/TByteSink.h"
#include "platform/res/EResFormatError.h"
#include "platform/res/TModuleResources.h"
#include "platform/res/TPeImage.h"
#include "platform/res/TPeResourceWriter.h"

namespace {

using TKey = std::tuple<std::string, std::string, uint16_t>;

class TBytesSink : public qv::TByteSink {
public:
    void Put(const uint8_t* data, size_t size) override { bytes.insert(bytes.end(), data, data + size); }
    qv::Bytes bytes;
};

std::map<TKey, qv::Bytes> Keyed(const std::vector<qv::TResView>& views) {
    std::map<TKey, qv::Bytes> out;
    for (const qv::TResView& v : views) out[TKey{v.type.ToString(), v.name.ToString(), v.language}] = qv::Bytes(v.data, v.data + v.size);
    return out;
}

std::vector<qv::TResView> ReadInside(const uint8_t* data, size_t size) {
    std::vector<qv::TResView> views = qv::TPeImage(data, size).Resources();
    for (const qv::TResView& v : views)
        if (v.data < data || v.size > size || size_t(v.data - data) > size - v.size) std::abort();
    return views;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // The module reader takes the same path and must not fail on anything.
    (void)qv::TModuleResources::FromImage(data, size).BuiltIn();
    std::map<TKey, qv::Bytes> expected;
    try {
        expected = Keyed(ReadInside(data, size));
    } catch (const qv::EResFormatError&) {
        return 0;
    }
    const qv::Bytes added{'f', 'u', 'z', 'z'};
    TBytesSink sink;
    try {
        qv::TPeResourceWriter writer(sink, data, size);
        writer.Add(qv::ResId::Number(10), qv::ResId::Name("FUZZ"), 0, added.data(), added.size());
        writer.Finish();
    } catch (const qv::EResFormatError&) {
        if (!sink.bytes.empty()) std::abort();  // refused programs get nothing written
        return 0;
    }
    expected[TKey{"10", "FUZZ", 0}] = added;
    if (Keyed(ReadInside(sink.bytes.data(), sink.bytes.size())) != expected) std::abort();
    return 0;
}
