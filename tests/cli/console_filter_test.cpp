// The named commands' problem lines: one style, without the tags and operation names of the layers below.
#include "cli/console_filter.h"

#include <gtest/gtest.h>

#include <sstream>

// Tags such as "ERROR:" and "Exception:" are removed, and an exception's operation name up to " *
// " goes with them. Warnings keep "warning: ", and each problem line gets the command's prefix.
// Lines that begin with " * ", and any other text, pass as they are.
TEST(RestyledLine, GivesProblemLinesTheCommandsStyleAndLeavesOthers) {
    const struct {
        const char* line;
        const char* shown;
    } cases[] = {
        {"ERROR: cannot open the lock file /r/.sartell.lock: Permission denied\n",
         "sartell ontology: cannot open the lock file /r/.sartell.lock: Permission denied\n"},
        {"Exception: RdfCpp::ConnectorLocal::_save * cannot write /r/x.owl: No space left on device\n",
         "sartell ontology: cannot write /r/x.owl: No space left on device\n"},
        {"WARNING: express.owl is broken; it is written anew\n",
         "sartell ontology: warning: express.owl is broken; it is written anew\n"},
        // A " * " inside the message itself is no operation name.
        {"ERROR: the file a * b.exp is empty\n", "sartell ontology: the file a * b.exp is empty\n"},
        {" * Error: incomplete generation of Class Expression for IfcEvent\n",
         " * Error: incomplete generation of Class Expression for IfcEvent\n"},
        {"3. Ontology URI: http://x\n", "3. Ontology URI: http://x\n"},
    };
    for (const auto& c : cases) EXPECT_EQ(restyledLine(c.line, "ontology"), c.shown) << c.line;
}

// Output is checked only after each block closes, because what is written to source is expected in
// target once the filter is destroyed. With everything on, progress lines pass too, and a last
// line without a newline gains none.
TEST(ConsoleFilter, PassesOnlyProblemLinesUnlessToldEverything) {
    std::ostringstream source, target;
    {
        ConsoleFilter filter(source, target, false, "instances");
        source << "progress\nERROR: broken\nmore progress\n";
    }
    EXPECT_EQ(target.str(), "sartell instances: broken\n");
    std::ostringstream all;
    {
        ConsoleFilter filter(source, all, true, "instances");
        source << "progress\nERROR: broken";
    }
    EXPECT_EQ(all.str(), "progress\nsartell instances: broken");
}
