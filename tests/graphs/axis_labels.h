#pragma once
// The label texts of an axis in child order, for the axis and graph tests.
#include "graphs/axis.h"
#include "text/text.h"

#include <vector>

namespace papyrin::test {

inline std::vector<QByteArray> labels(const TAxis& a) {
    std::vector<QByteArray> texts;
    for (const auto& c : a.Children)
        if (const auto* t = dynamic_cast<const ttext*>(c.get()))
            texts.push_back(t->PlainText(false));
    return texts;
}

} // namespace papyrin::test
