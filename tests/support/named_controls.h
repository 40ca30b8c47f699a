#pragma once
// The controls of a dialog found by their object names, as the window tests address them;
// a missing one fails the test that asked for it.
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>

namespace papyrin::test {

inline QLineEdit* field(QWidget& parent, const char* name) {
    auto* f = parent.findChild<QLineEdit*>(name);
    EXPECT_NE(f, nullptr) << name;
    return f;
}

} // namespace papyrin::test
