// Whether a test can run here, decided by the table of tests/skips.cmake alone,
// each fact found out once a run, where a test it names is about to run.
#pragma once

#include "skip_facts.h" // the table, and the facts found out in skips.cpp

#include <string>

namespace skips {

// Whether a fact found out here holds, for a test that expects something else
// where it does (a static program loads no library at all).
bool holds(Fact fact);

// Makes every test skip, before it starts, with the reason of the first fact
// of the table that names it and holds here (and fail instead where CI says so).
void skip_by_the_table();

// The facts that hold here and the tests each one skips, or nothing where
// every test can run. ctest prints it before it runs the tests.
std::string notes();

} // namespace skips
