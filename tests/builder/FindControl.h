#pragma once
// Controls of a builder window found by their design names, as a user's tools see them: a name
// that no control carries, or more than one, fails the test.
#include <gtest/gtest.h>

#include <QAction>
#include <QLabel>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <string>

namespace qv::test {

template <class T>
T* Find(const QObject& parent, const char* name) {
    const QList<T*> found = parent.findChildren<T*>(QString::fromLatin1(name));
    if (found.size() == 1) return found.front();
    const std::string problem = (found.isEmpty() ? "no control named " : "more than one control named ") + std::string(name);
    ADD_FAILURE() << problem;
    throw std::logic_error(problem);
}

inline QAction* Action(const QObject& window, const char* name) { return Find<QAction>(window, name); }

// The text of the status bar.
inline QString StatusText(const QObject& window) { return Find<QLabel>(window, "stbMainText")->text(); }

}  // namespace qv::test
