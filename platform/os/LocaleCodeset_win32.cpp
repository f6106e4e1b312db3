#include "platform/os/LocaleCodeset.h"

#include <windows.h>

namespace qv {

// The system code page of Windows (CP_ACP) by its number, which the converter maps back.
std::string LocaleCodeset() {
    const UINT page = GetACP();
    return page == CP_UTF8 ? std::string("UTF-8") : "CP" + std::to_string(page);
}

}  // namespace qv
