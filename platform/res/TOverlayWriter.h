#pragma once
// Writes a program followed by an overlay whose records go to the sink as they are added, so
// that a file of any number of resources is written holding one resource at a time.
//
// Records already in the program's overlay are kept: an added record with the same type, name
// and language replaces one of them, the others follow the added records at Finish. Added
// records are written as given; adding a key twice leaves both, and lookups find the first.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/io/TByteSink.h"
#include "platform/res/TResKey.h"
#include "platform/res/TResView.h"
#include "platform/res/TResourceWriter.h"

namespace qv {

class TOverlayWriter : public TResourceWriter {
public:
    // Writes the program, without its overlay, at once; program must stay alive and unchanged
    // until Finish. A damaged overlay stays part of the program, as the updater keeps it.
    TOverlayWriter(TByteSink& sink, const uint8_t* program, size_t size);

    using TResourceWriter::Add;
    // Throws EResFormatError for what the format cannot hold, before anything is written.
    void Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data, size_t size) override;
    void Remove(const ResId& type, const ResId& name, uint16_t language) override;
    // Writes the kept records and the trailer ("QVZRES01" when a compressed set is among the
    // records), and flushes the sink.
    void Finish() override;

    uint64_t StreamSize() const { return FStreamSize; }

private:
    void Put(const ResHeader& fields, const uint8_t* data, size_t size);

    TByteSink& FSink;
    std::vector<TResView> FKept;
    std::vector<bool> FReplaced;
    std::unordered_map<TResKey, size_t, TResKey::Hash> FKeptIndex;
    Bytes FHeader;
    uint64_t FStreamSize = 0;
    bool FCompressed = false;
};

}  // namespace qv
