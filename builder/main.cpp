// quorbuild: the builder of icon packages. Makes its windows in the program's order and runs
// until the main window closes; the first argument, if any, is a project to open.
#include <QApplication>
#include <iostream>

#include "builder/BuilderStartup.h"
#include "common/TProgramOptions.h"
#include "platform/qt/TQvApplication.h"

namespace {

// Answered before Qt starts, so that they work without a display.
int AnswerOptions(int argc, char** argv) {
    const qv::TProgramOptions options("quorbuild", "usage: quorbuild [PROJECT.ipp]\n",
                                      "Opens the builder of icon packages, with the project when one is named.");
    return options.Answer(argc, argv, std::cout, std::cerr);
}

}  // namespace

int main(int argc, char** argv) {
    const int answered = AnswerOptions(argc, argv);
    if (answered != qv::TProgramOptions::KGoOn) return answered;
    qv::TQvApplication app(argc, argv);
    return qv::RunBuilder(app);
}
