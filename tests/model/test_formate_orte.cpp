// The places of states through JFLAP files: read from <x> and <y>, written from the drawing,
// and read back the same.

#include "model/formate/UJflap.h"
#include "model/formate/USitzungDatei.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const char* const kJflap = R"(<?xml version="1.0" encoding="UTF-8"?>
<structure><type>turing</type><automaton>
  <state id="0" name="q0"><x>40.5</x><y>80</y><initial/></state>
  <state id="1" name="q1"><x>200</x><y>-12</y></state>
  <state id="2" name="q2"><x>viel</x><y>3</y></state>
  <transition><from>0</from><to>1</to><read>a</read><write>b</write><move>R</move></transition>
  <transition><from>1</from><to>2</to><read>b</read><write>b</write><move>L</move></transition>
</automaton></structure>)";

using TOrte = std::map<std::int32_t, std::pair<double, double>>;

TEST(FormateOrte, JflapPlacesAreReadAndAPlaceThatIsNoNumberIsLeftToTheLayout) {
    const TGeleseneMaschine m = JflapLesen(kJflap);
    EXPECT_EQ(m.Import.Orte, (TOrte{{0, {40.5, 80}}, {1, {200, -12}}}));
}

TEST(FormateOrte, TheExportWritesTheDrawingsPlacesAndTheyReadBack) {
    TSitzung s;
    ASSERT_FALSE(SitzungLadenAusText(s, "drei.jff", kJflap) == std::nullopt);
    const TOrte gezeichnet{{0, {10, 20}}, {1, {130.5, 20}}, {2, {250, 90}}};
    const TExport mitOrten = SitzungExportieren(s, TFormat::Jflap, true, gezeichnet);
    EXPECT_EQ(JflapLesen(mitOrten.Text).Import.Orte, gezeichnet);
    // Without a drawing: the places the file had.
    EXPECT_EQ(JflapLesen(SitzungExportieren(s, TFormat::Jflap).Text).Import.Orte.at(1),
              (std::pair<double, double>{200, -12}));
}

} // namespace
