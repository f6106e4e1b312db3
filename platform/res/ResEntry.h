#pragma once
// One resource as a .res stream record holds it, with its own copy of the data: what is edited
// and written.
#include "platform/io/Bytes.h"
#include "platform/res/ResHeader.h"

namespace qv {

struct ResEntry : ResHeader {
    Bytes data;
};

}  // namespace qv
