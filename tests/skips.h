// Whether a test can run here, decided in one place: the facts of
// tests/skips.cmake, each found out once per run of the test program.
#pragma once

#include "skip_facts.h" // enum class Fact and its table, made from tests/skips.cmake

#include <initializer_list>
#include <optional>
#include <string>

namespace skips {

bool holds(Fact fact);

// Why the running test must skip: the reason of the first of these facts that
// holds here, or none. A fact whose table does not name this test fails it, so
// that the notes ctest prints before the tests name every test that skips.
std::optional<std::string> first_of(std::initializer_list<Fact> facts);

// The facts that hold here and the tests each one skips, or nothing where
// every test can run. ctest prints it before it runs the tests.
std::string notes();

} // namespace skips
