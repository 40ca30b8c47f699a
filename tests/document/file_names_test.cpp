/*
 * Tests the file name helpers: changing and testing extensions, trailing separators, and removing
 * blanks.
 */
#include "document/file_names.h"

#include <gtest/gtest.h>

using namespace papyrin;

TEST(FileNames, Extensions) {
    EXPECT_EQ(ChangeExtension("bild.pcx", "bmp"), "bild.bmp");
    EXPECT_EQ(ChangeExtension("bild", "bmp"), "bild.bmp");
    EXPECT_EQ(ChangeExtension("", "bmp"), "");
    EXPECT_EQ(ChangeExtension("a.b/datei", "pyn"), "a.b/datei.pyn");
    // Only the last extension is replaced, and the new one is cut to three characters.
    EXPECT_EQ(ChangeExtension("x.tar.gz", "jpeg"), "x.tar.jpe");
    EXPECT_TRUE(HasExtension("Blatt.PYN", "pyn"));
    // The extension is compared on at most three characters, so "jpeg" matches "jpe" but not
    // "jpg".
    EXPECT_TRUE(HasExtension("bild.jpeg", "jpg") == false);
    EXPECT_TRUE(HasExtension("bild.jpeg", "jpe"));
    // A dot in a directory name is no extension.
    EXPECT_FALSE(HasExtension("ordner.d/datei", "d"));
    const ExtensionPos pos = FindExtension("a/b.c");
    EXPECT_TRUE(pos.found);
    // The dot's index counts from 0, so in "a/b.c" it is 3.
    EXPECT_EQ(pos.dot, 3);
}

TEST(FileNames, SeparatorsAndBlanks) {
    EXPECT_EQ(WithBackslash("/home/a"), "/home/a/");
    EXPECT_EQ(WithBackslash("/home/a/"), "/home/a/");
    EXPECT_EQ(WithBackslash(""), "");
    EXPECT_EQ(WithoutBackslash("/home/a/"), "/home/a");
    EXPECT_EQ(WithoutBackslash("/"), "/"); // the root keeps its separator
    EXPECT_EQ(RemoveSpaces(" a b  c "), "abc");
    EXPECT_EQ(Trim("  a b  "), "a b");
}
