#include "platform/fonts.h"

#include <QFontInfo>
#include <gtest/gtest.h>

using namespace papyrin;

TEST(Fonts, DocumentFacesResolveToInstalledOnes) {
    const struct {
        const char* face;
        const char* family;
    } cases[] = {
        {"Arial", "Liberation Sans"},
        {"Times New Roman", "Liberation Serif"},
        {"Courier New", "Liberation Mono"},
        {"Symbol", "Standard Symbols PS"},
        // School faces that are not installed: a free school face of the same kind.
        {"Norda DS", "Andika"},
        {"Norda HDS By", "Andika"},
        {"Norda LA", "Ecolier_court"},
        {"Norda SA", "Ecolier_court"},
        {"Norda XY", "Liberation Sans"},
        {"Some Typewriter Mono", "Liberation Mono"},
        {"", "Liberation Sans"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(fontFamilyFor(c.face), QString(c.family)) << c.face;
        // The installed family may carry its foundry: "Standard Symbols PS [URW ]".
        EXPECT_TRUE(QFontInfo(makeFont(c.face, 0, 20)).family().startsWith(c.family)) << c.face;
    }
    // Only a stand-in of other proportions counts as missing.
    for (const char* face : {"Arial", "Courier New", "Liberation Sans", "Andika"})
        EXPECT_FALSE(faceIsMissing(face)) << face;
    for (const char* face : {"Norda LA", "Norda XY", ""})
        EXPECT_TRUE(faceIsMissing(face)) << face;
    const QFont f = makeFont("Arial", 1 | 2 | 4, 0);
    EXPECT_TRUE(f.bold() && f.italic() && f.underline());
    EXPECT_EQ(f.pixelSize(), 1);
}
