#include "ProgrammTest.h"

#include "ui/UViewBand.h"
#include "ui/UViewTafel.h"

TEST_F(ProgrammTest, StartupCreatesBothEditorsHidden) {
    ASSERT_NE(Form2, nullptr);
    ASSERT_NE(Form4, nullptr);
    EXPECT_FALSE(Form2->isVisible());
    EXPECT_FALSE(Form4->isVisible());
}
