// TQVIcon's file loading and saving on their own, so that programs which only read icon streams
// (the Windows message dialog, from its own resources) do not pull in the file layer.
#include "icon/TQVIcon.h"

#include "platform/io/TByteSpanStream.h"
#include "platform/io/TMemoryStream.h"
#include "platform/os/FileIO.h"

namespace qv {

void TQVIcon::LoadFromFile(const std::string& path) {
    const Bytes data = ReadWholeFile(path);  // its own open error, naming the file
    TByteSpanStream stream(data.data(), data.size());
    LoadFromStream(stream);
}

void TQVIcon::SaveToFile(const std::string& path) {
    TMemoryStream stream;
    SaveToStream(stream);
    WriteWholeFile(path, stream.Data());  // its own create error, naming the file
}

}  // namespace qv
