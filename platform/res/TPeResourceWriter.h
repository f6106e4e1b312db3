#pragma once
// Writes a Windows program with a new resource section: the program's own resources, added
// ones replacing those of the same type, name and language. The section is rebuilt as the
// program's last section (the old one replaced where it is last, a new one added otherwise),
// and the headers follow: the resource directory, the image and initialized-data sizes and the
// checksum. A certificate table no longer matches and is removed (its bytes too when they end
// the file); other data appended after the sections stays, behind the new section.
//
// Nothing is written before Finish, which lays the whole file out first: a program the writer
// cannot rebuild throws EResFormatError with nothing written.
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/io/Bytes.h"
#include "platform/io/TByteSink.h"
#include "platform/res/TPeImage.h"
#include "platform/res/TResSlots.h"
#include "platform/res/TResView.h"
#include "platform/res/TResourceWriter.h"

namespace qv {

class TPeResourceWriter : public TResourceWriter {
public:
    // Reads the program's headers and resources; program must stay alive and unchanged until
    // Finish. Throws EResFormatError for a damaged program.
    TPeResourceWriter(TByteSink& sink, const uint8_t* program, size_t size);

    void Add(const ResId& type, const ResId& name, uint16_t language, const uint8_t* data, size_t size) override;
    // The same, taking the bytes over without a copy.
    void Add(const ResId& type, const ResId& name, uint16_t language, Bytes&& data) override;
    void Remove(const ResId& type, const ResId& name, uint16_t language) override;
    void Finish() override;

private:
    struct TLayout;

    TLayout Plan(uint32_t treeSize) const;
    Bytes Headers(const TLayout& layout) const;

    TByteSink& FSink;
    TPeImage FImage;
    TResSlots<TResView> FResources;
    std::vector<std::unique_ptr<Bytes>> FOwned;  // the data of added resources
};

}  // namespace qv
