#include "ProgrammTest.h"

TEST_F(ProgrammTest, TheProgramStartsWithAMachine) { ASSERT_NE(Maschine, nullptr); }
