/*
 * Tests for the menu definition built on a plain window and menu bar: connecting handlers by name,
 * with an exception when a name does not exist, and the common step that runs before every
 * command.
 */
#include "app/menu_definition.h"

#include <QAction>
#include <QMenuBar>
#include <QWidget>
#include <gtest/gtest.h>

#include <stdexcept>

namespace papyrin {
namespace {

struct MenuDefinitionTest : ::testing::Test {
    void SetUp() override { menus.build(&bar, &window); }
    QWidget window;
    QMenuBar bar{&window};
    MenuDefinition menus;
};

TEST_F(MenuDefinitionTest, AMisspeltNameIsAnErrorInsteadOfAMissingCommand) {
    // A name that matches no action throws logic_error instead of leaving a menu entry silently
    // without a command; all three ways of connecting check the name.
    EXPECT_THROW(menus.connect("Oeffnen2Click", [] {}), std::logic_error);
    EXPECT_THROW(menus.connectItem("Text2Click_99", [] {}), std::logic_error);
    EXPECT_THROW(menus.onOpen("Seiten1Click", [] {}), std::logic_error);
    EXPECT_NO_THROW(menus.connect("Oeffnen1Click", [] {}));
    EXPECT_NO_THROW(menus.connectItem("Text2Click_3", [] {}));
    EXPECT_NO_THROW(menus.onOpen("Seite1Click", [] {}));
    EXPECT_TRUE(menus.isConnected(menus.action("Text2Click_3")));
    // Connecting one numbered item makes only that action connected, not the base action of the
    // same handler.
    EXPECT_FALSE(menus.isConnected(menus.action("Text2Click")));
}

TEST_F(MenuDefinitionTest, EveryCommandIsPrecededByTheCommonStepItemsOneByOneIncluded) {
    QStringList log;
    menus.beforeCommand = [&](const QString& handler) { log << "before " + handler; };
    menus.connect("Neu1Click", [&] { log << "new"; });
    menus.connectItem("Text2Click_3", [&] { log << "default"; });
    menus.connectItem("Linie1Click", [&] { log << "insert"; });
    menus.action("Neu1Click")->trigger();
    menus.action("Text2Click_3")->trigger();
    menus.action("Linie1Click")->trigger();
    // The common step receives the handler name without the item's number suffix, so
    // "Text2Click_3" runs it as "Text2Click".
    EXPECT_EQ(log, (QStringList{"before Neu1Click", "new", "before Text2Click", "default",
                                "before Linie1Click", "insert"}));
}

} // namespace
} // namespace papyrin
