/*
 * Two stamps are equal only when every field matches, so any two empty stamps are equal.
 */
#include "platform/os/TFileStamp.h"

namespace qv {

bool TFileStamp::operator==(const TFileStamp& other) const {
    return FExists == other.FExists && FDevice == other.FDevice && FInode == other.FInode && FSize == other.FSize &&
           FModifiedSec == other.FModifiedSec && FModifiedNsec == other.FModifiedNsec;
}

}  // namespace qv
