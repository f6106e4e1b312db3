/*
 * Keeps the service in force in one static pointer that starts at a system implementation; Install
 * swaps it and returns the previous one.
 */
#include "runtime/win32/TWinSeams.h"

#include "runtime/win32/TWinSystemSeams.h"

namespace qv {
namespace {

TWinSeams*& Current() {
    static TWinSystemSeams system;
    static TWinSeams* current = &system;
    return current;
}

}  // namespace

TWinSeams& TWinSeams::Seams() { return *Current(); }

TWinSeams* TWinSeams::Install(TWinSeams* seams) {
    TWinSeams* previous = Current();
    Current() = seams;
    return previous;
}

}  // namespace qv
