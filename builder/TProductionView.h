#pragma once
// What the package production commands need of the window: the status bar, the package field,
// the compressor option and the kind of package.
#include <QString>

#include <string>

#include "builder/core/TPackageTarget.h"

namespace qv {

class TProductionView {
public:
    virtual ~TProductionView() = default;

    virtual void ShowStatus(const QString& text) = 0;
    // Shown at once: the build that follows holds the window until it is done.
    virtual void ShowStatusNow(const QString& text) = 0;
    // Where the last build put its package ("" none).
    virtual void ShowBuiltPackage(const std::string& path) = 0;
    virtual bool DontCompressIcons() const = 0;
    virtual TPackageTarget Target() const = 0;
};

}  // namespace qv
