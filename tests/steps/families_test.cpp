// The families of series steps continues: right answers and the words of a worked solution.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "steps/steps_api.h"

namespace {

// The length of answer doubles as the count of terms requested from StepsSolve.
struct Case {
  const char* terms;  // blank-separated
  std::vector<std::string> answer;
  const char* words;
};

// Any stretch of whitespace separates terms, so an empty term cannot be written this way; a
// cluster such as B1Z stays one term.
std::vector<std::string> Split(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// Holds each case to the exact answer strings and the exact wording, so a change to a sign, a
// separator or a number's form fails here even if the value is right.
void Check(const std::vector<Case>& cases) {
  for (const Case& c : cases) {
    SCOPED_TRACE(c.terms);
    const engine::Result r = StepsSolve(Split(c.terms), static_cast<int32_t>(c.answer.size()));
    EXPECT_EQ("steps", r.engine);
    // A failure here leaves Check at once, skipping the cases after it in the same table. The
    // explanation is printed because it tells why no rule was accepted.
    ASSERT_EQ(engine::Status::Rule, r.status) << r.explanation;
    EXPECT_EQ(c.answer, r.answer);
    EXPECT_EQ(c.words, r.explanation);
    EXPECT_FALSE(r.rule.empty());
    EXPECT_GT(r.cost, 0);
    // Spare counts terms beyond the choices the rule makes: 2 4 6 fixes a first term and a step,
    // which leaves one of three terms to confirm it. An accepted rule must have at least that one.
    EXPECT_GE(r.spare, 1);
  }
}

// The operands may form a series of their own. From 3, the steps ×1+1, ×2+2, ×3+3, ×4+4 give 4,
// 10, 33, 136, and then ×5+5 gives 685 and ×6+6 gives 4116. Where several readings fit, the
// expected words fix which one wins: 3 5 7 9 is named as the odd numbers, but 3 7 11 15 is
// described as +4.
TEST(StepsFamilies, OneStepWithPatternedOperand) {
  Check({
      {"3 4 10 33 136", {"685", "4116"}, "×1+1, ×2+2, ×3+3, ×4+4, so next ×5+5"},
      {"5 6 10 19 35", {"60", "96"}, "+1², +2², +3², +4²: the squares; next +5²"},
      {"1 2 5 10 17", {"26", "37"}, "+1, +3, +5, +7: the odd numbers; next +9"},
      {"2 6 12 20 30", {"42", "56"}, "+4, +6, +8, +10: the even numbers; next +12"},
      {"1 3 8 19 42", {"89", "184"}, "×2+1, ×2+2, ×2+3, ×2+4, so next ×2+5"},
      {"1 2 10 37 101", {"226", "442"}, "+1³, +2³, +3³, +4³: the cubes; next +5³"},
      {"1 2 6 24 120", {"720", "5040"}, "×2, ×3, ×4, ×5, so next ×6"},
      {"1 3 7 15 31", {"63", "127"}, "×2+1 each time, so next 63"},
      {"64 32 16 8", {"4", "2"}, "÷2 each time, so next 4"},
      {"2 6 18 54", {"162", "486"}, "×3 each time, so next 162"},
      {"1 3 11 43 171", {"683", "2731"}, "×4−1 each time, so next 683"},
      {"100 95 85 70 50", {"25", "-5"}, "−5, −10, −15, −20, so next −25"},
      {"3 5 7 9", {"11", "13"}, "the odd numbers 3, 5, 7, 9; next 11"},
      {"3 7 11 15", {"19", "23"}, "+4 each time, so next 19"},
      {"2 5 26 677", {"458330"}, "²+1 each time, so next 458330"},
      {"2 4 16 256", {"65536"}, "squared each time, so next 65536"},
  });
}

// The word next must name the step whose turn it is, which depends on how many terms are given. In
// 2 3 6 8 16 19 38 the steps are +1, ×2, +2, ×2, +3, ×2, so the first step is due with its next
// operand: +4 gives 42, then ×2 gives 84.
TEST(StepsFamilies, StepsTakingTurns) {
  // Each step is said on its own: a pattern in one step's operands is not a pattern of all.
  Check({
      {"1 3 2 4 3 5", {"4", "6"}, "taking turns: +2 and −1, so next −1"},
      {"4 8 11 22 25", {"50", "53"}, "taking turns: ×2 and +3, so next ×2"},
      {"2 5 4 11 10 29", {"28", "83"}, "taking turns: ×3−1 and −1, so next −1"},
      {"1 2 3 6 7 14 15", {"30", "31"}, "taking turns: ×2 and +1, so next ×2"},
      {"2 3 6 8 16 19 38", {"42", "84"}, "taking turns: (+1, +2, +3) and ×2, so next +4"},
      {"1 2 3 5 8", {"11"}, "taking turns: (+1, +2) and (+1, +3: the odd numbers), so next +3"},
      {"B C F H L O",
       {"T", "X"},
       "letters move taking turns: (+1, +2, +3) and (+3, +4); next +5 to T"},
  });
}

// Answers start wherever the given terms break off, which may be inside a group. In 2 6 50 5 9 50
// 8 the third group has just its first member, so the second comes next: 8 + 4 is 12, followed by
// the constant 50.
TEST(StepsFamilies, InterleavedSeriesAndGroups) {
  Check({
      {"1 20 2 18 3 16",
       {"4", "14"},
       "two series taken in turn: 1st series: +1 each time, so next 4 | 2nd series: −2 each "
       "time, so next 14"},
      {"3 9 4 16 5 25",
       {"6", "36"},
       "two series taken in turn: 1st series: +1 each time, so next 6 | 2nd series: the squares "
       "3², 4², 5²; next 6²"},
      {"2 6 50 5 9 50 8",
       {"12", "50"},
       "groups of three: 1st: +3 each time | 2nd: 1st +4 | 3rd: always 50"},
  });
}

// Here the terms themselves are the sequence, while in the tables above a named sequence may also
// supply the operands of a step. Equal terms are worded as a constant rather than as a step of +0.
TEST(StepsFamilies, NamedSequences) {
  Check({
      {"1 4 9 16", {"25", "36"}, "the squares 1², 2², 3², 4²; next 5²"},
      {"2 3 5 7 11", {"13", "17"}, "the primes 2, 3, 5, 7, 11; next 13"},
      {"1 8 27 64", {"125", "216"}, "the cubes 1³, 2³, 3³, 4³; next 5³"},
      {"7 7 7 7", {"7", "7"}, "always 7"},
  });
}

// Positions run from A = 1 to Z = 26 and wrap both ways. In B D G L S, 19 + 11 is 30, which
// becomes 4, or D, and +13 then gives Q. Landing on 26 exactly is Z and no wrap, as in B E J Q.
// Given terms may wrap as well, as C A Y W does downwards, and lower case stays lower case.
TEST(StepsFamilies, LettersAsAlphabetPositions) {
  Check({
      {"B D G L S",
       {"D", "Q"},
       "letters move +2, +3, +5, +7: the primes; next +11 wraps past Z to D"},
      {"B E J Q", {"Z", "K"}, "letters move +3, +5, +7: the odd numbers; next +9 to Z"},
      {"Z X V T", {"R", "P"}, "letters move −2 each time, so next R"},
      {"a d g j", {"m", "p"}, "letters move +3 each time, so next m"},
      {"C A Y W", {"U", "S"}, "letters move −2 each time, so next U"},
      {"X Z B D", {"F", "H"}, "letters move +2 each time, so next F"},
      {"V X Z", {"B", "D"}, "letters move +2 each time; next wraps past Z to B"},
  });
}

// Every letter position is a series of its own and can wrap independently: in XY ZA BC the first
// letter passes Z between the second and third terms, the second letter one term earlier. The
// 22-letter terms also exercise the ordinals, with 11th to 13th set against 21st and 22nd.
TEST(StepsFamilies, LetterClusters) {
  Check({
      {"AZ BY CX",
       {"DW", "EV"},
       "1st letter: +1 each time, so next D; 2nd letter: −1 each time, so next W"},
      {"DKR FNP HQN",
       {"JTL", "LWJ"},
       "1st letter: +2 each time, so next J; 2nd letter: +3 each time, so next T; 3rd letter: "
       "−2 each time, so next L"},
      {"XY ZA BC",
       {"DE", "FG"},
       "1st letter: +2 each time, so next D; 2nd letter: +2 each time, so next E"},
      {"ABCDEFGHIJKLMNOPQRSTUV BCDEFGHIJKLMNOPQRSTUVW CDEFGHIJKLMNOPQRSTUVWX",
       {"DEFGHIJKLMNOPQRSTUVWXY"},
       "1st letter: +1 each time, so next D; 2nd letter: +1 each time, so next E; 3rd letter: +1 "
       "each time, so next F; 4th letter: +1 each time, so next G; 5th letter: +1 each time, so "
       "next H; 6th letter: +1 each time, so next I; 7th letter: +1 each time, so next J; 8th "
       "letter: +1 each time, so next K; 9th letter: +1 each time, so next L; 10th letter: +1 "
       "each time, so next M; 11th letter: +1 each time, so next N; 12th letter: +1 each time, "
       "so next O; 13th letter: +1 each time, so next P; 14th letter: +1 each time, so next Q; "
       "15th letter: +1 each time, so next R; 16th letter: +1 each time, so next S; 17th letter: "
       "+1 each time, so next T; 18th letter: +1 each time, so next U; 19th letter: +1 each "
       "time, so next V; 20th letter: +1 each time, so next W; 21st letter: +1 each time, so "
       "next X; 22nd letter: +1 each time, so next Y"},
      {"ab bc cd",
       {"de", "ef"},
       "1st letter: +1 each time, so next d; 2nd letter: +1 each time, so next e"},
  });
}

// In A 2 C 4 E the numbers alone are just two terms, too few to confirm a step, so they are tied
// to the letter before them: C is 3 and gives 4, E is 5 and gives 6. Z 1 Y 2 X 3 has three
// numbers, enough for a series of their own.
TEST(StepsFamilies, LettersWithNumbers) {
  Check({
      {"A 2 C 4 E",
       {"6", "G"},
       "groups of two: 1st: letters move +2 each time, so next G | 2nd: the alphabet position of "
       "the 1st +1"},
      {"Z 1 Y 2 X 3",
       {"W", "4"},
       "two series taken in turn: 1st series: letters move −1 each time, so next W | 2nd "
       "series: +1 each time, so next 4"},
  });
}

// Runs are solved separately and put back together in term order: H, 16 and T make H16T. A letter
// run gets an ordinal in the words when the term has more than one of them.
TEST(StepsFamilies, MixedTermsRunByRun) {
  Check({
      {"B1Z D4X F9V",
       {"H16T", "J25R"},
       "1st letter: +2 each time, so next H; number: the squares 1², 2², 3²; next 4²; 2nd "
       "letter: −2 each time, so next T"},
      {"A1 C3 E5 G7",
       {"I9", "K11"},
       "letter: +2 each time, so next I; number: the odd numbers 1, 3, 5, 7; next 9"},
      {"1A 4B 9C 16D",
       {"25E", "36F"},
       "number: the squares 1², 2², 3², 4²; next 5²; letter: +1 each time, so next E"},
  });
}

// The operand's form is checked too: halving is ×0.5 among decimals and ×1/2 among fractions. In
// 0.9 0.3 0.1 the factor 1/3 and the answer 1/30 have no finite decimal form, so both are written
// as fractions although the terms are decimals. Whole results lose their point or denominator, as
// in −1 and 2.
TEST(StepsFamilies, DecimalsAndFractionsAreExact) {
  // Answers take the form of the terms: decimals while they terminate, else fractions.
  Check({
      {"100 50 25 12.5", {"6.25", "3.125"}, "×0.5 each time, so next 6.25"},
      {"0.5 1 1.5 2", {"2.5", "3"}, "+0.5 each time, so next 2.5"},
      {"1/2 1/4 1/8 1/16", {"1/32", "1/64"}, "×1/2 each time, so next 1/32"},
      {"3 1 1/3 1/9", {"1/27"}, "×1/3 each time, so next 1/27"},
      {"-0.25 -0.5 -0.75", {"-1"}, "−0.25 each time, so next −1"},
      {"0.1 0.3 0.9 2.7", {"8.1"}, "×3 each time, so next 8.1"},
      {"0.9 0.3 0.1", {"1/30"}, "×1/3 each time, so next 1/30"},
      {"1/3 2/3 1 4/3", {"5/3", "2"}, "+1/3 each time, so next 5/3"},
      {"1.5 3 2.5 5 4.5", {"9", "8.5"}, "taking turns: ×2 and −0.5, so next ×2"},
      {"0.5 10 1 20 1.5 30",
       {"2", "40"},
       "two series taken in turn: 1st series: +0.5 each time, so next 2 | 2nd series: +10 each "
       "time, so next 40"},
  });
}

}  // namespace
