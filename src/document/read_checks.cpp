/*
 * Keeps a list of installed checks without duplicates and runs all of them over an object tree, a
 * group before its children. The problems gathered are shown once each, in one message.
 */
#include "document/read_checks.h"

#include "document/komplex.h"
#include "platform/messages.h"

#include <algorithm>

namespace papyrin {
namespace {

std::vector<ReadCheck>& checks() {
    static std::vector<ReadCheck> list;
    return list;
}

} // namespace

void addReadCheck(ReadCheck check) {
    // Duplicates are found by comparing function pointers in a linear scan, so installing the same
    // check twice runs it only once per object.
    if (std::find(checks().begin(), checks().end(), check) == checks().end())
        checks().push_back(check);
}

std::vector<ReadCheck> readChecks() {
    return checks();
}

void restoreReadChecks(std::vector<ReadCheck> list) {
    checks() = std::move(list);
}

void collectReadProblems(const Tsimple& root, QStringList& problems) {
    for (ReadCheck check : checks())
        check(root, problems);
    // Only TKomplex objects have their children walked; every other kind is checked alone.
    if (const auto* group = dynamic_cast<const TKomplex*>(&root)) {
        for (const auto& child : group->Children)
            collectReadProblems(*child, problems);
    }
}

void showReadProblems(const QStringList& problems) {
    QStringList distinct = problems;
    // removeDuplicates keeps the first occurrence of each text in its original order.
    distinct.removeDuplicates();
    if (!distinct.isEmpty()) showError(distinct.join(QLatin1Char('\n')));
}

} // namespace papyrin
