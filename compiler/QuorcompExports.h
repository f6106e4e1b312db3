#pragma once
// The interface of libquorcomp.so as the library exports it; everything else is hidden.
#include "format/QuorcompInterface.h"

#define QV_EXPORT __attribute__((visibility("default")))

extern "C" {
QV_EXPORT TCompilePackageFunc CompilePackage;
QV_EXPORT TGetVersionFunc GetVersion;
QV_EXPORT TCompressPackageFunc CompressPackage;
}
