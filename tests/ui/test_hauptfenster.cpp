#include "ProgrammTest.h"

TEST_F(ProgrammTest, StartupCreatesTheMainWindowAndAMachine) {
    ASSERT_NE(Form1, nullptr);
    EXPECT_EQ(Form1->objectName(), "Form1");
    ASSERT_NE(Maschine, nullptr);
    EXPECT_EQ(Maschine->Warten, 10);
}
