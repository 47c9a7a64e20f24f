# Stands in for the tests where they cannot run, and fails, saying why.
message(FATAL_ERROR "${why}")
