# CI's wiring, read from ctest --show-only=json-v1 and held to the rules of
# HACKING.md's Checks: one line for each place where it breaks one. $facts: the
# facts of tests/skips.cmake; $nowhere: those lifted nowhere.
def props: (.properties // []) | map({(.name): .value}) | add // {};
def list: if . == null then [] elif type == "array" then . else [.] end;
def steps_function($f): .cmd[1] != null and (.cmd[1] | endswith("/.ci/steps")) and .cmd[2] == $f;
# The build folders a test reads: named in its command, or by a preset or by a
# function of .ci/steps that works in build/NAME; a wrong-inputs tree's by its lock.
def folders:
  . as $c
  | [ ($c.cmd[] | capture("(^|/)build/(?<f>(ci/mutants/)?[A-Za-z0-9._+-]+)") | .f
        | select(. != "ci") | sub("^ci/"; "")),
      ($c | select(.cmd[0] // "" | test("(^|/)c(make|test)$")) | range(0; (.cmd | length) - 1) as $i
        | select($c.cmd[$i] == "--preset" and ($c.cmd | index("-B") | not)) | $c.cmd[$i + 1]),
      ($c | select(steps_function("suite") or steps_function("promises")) | .cmd[3]),
      ($c | select(steps_function("mutant") or steps_function("mutants"))
        | "mutants/" + (.cmd[3] | sub("^builds$"; "program"))) ]
  | map(if startswith("mutants/") then . else "build/" + . end) | unique;
[.tests[] | {name, cmd: (.command // []), p: props} | .step = (.p.LABELS | list)[0]] as $t
| ($t | map(select(.name | startswith("trials/")) | .step) | unique) as $tried
| ([$t[] | folders[]] | group_by(.) | map(select(length > 1) | .[0])) as $shared
| ($t[] | select(.name | startswith("trials/") | not) | . as $x
    | ("trials/runner", (.step | select(. as $s | $tried | index($s)) | "trials/" + .))
    | select(. as $f | $x.p.FIXTURES_REQUIRED | list | index($f) | not)
    | "\($x.name): a check of \($x.step) that does not need the trials \(.)"),
  ($t[] | select(.name | startswith("trials/")) | . as $x
    | select($x.p.FIXTURES_SETUP | list | index("trials/" + $x.step) | not)
    | "\(.name): a trial that is not one of its step's, trials/\(.step)"),
  ($t[] | . as $x | folders[] | select(. as $f | $shared | index($f))
    | select(. as $f | $x.p.RESOURCE_LOCK | list | index($f) | not)
    | "\($x.name): reads \(.), which other tests read, without its lock"),
  ($t[] | select(.cmd[1] != null and (.cmd[1] | endswith("/.ci/steps"))
      and (.cmd[2] | startswith("probe_") | not))
    | .cmd[2] as $f | select(.p.PASS_REGULAR_EXPRESSION | list | .[] | test(": failed")
        and (test("^[\\s\\S]+[.][*]" + $f + ": failed with status \\[1-9\\]$") | not))
    | "\(.name): a trial of \($f) that does not expect its words, then \"\($f): failed\""),
  # Each wrong input tried once its tree's tests passed there, as it is.
  ($t[] | select(steps_function("mutant")) | . as $x | (.cmd[3] | sub("^builds$"; "program"))
    | select(. != "presets") | ("mutants/" + .) as $tree
    | select(($x.p.FIXTURES_REQUIRED | list | index($tree)) and any($t[];
        steps_function("as_is") and (.p.FIXTURES_SETUP | list | index($tree))) | not)
    | "\($x.name): a wrong input tried on \($tree) without its tests passing there as it is"),
  # Each fact made to hold and lifted somewhere, but those lifted nowhere.
  ([$t[].p.ENVIRONMENT | list | .[] | capture("^STACK_DEMO_(?<k>FACTS|UNSKIP)=(?<v>.*)")
      | {k, v: (.v | split(",")[])}] | group_by(.k) | map({(.[0].k): map(.v)}) | add) as $f
  | ($f.FACTS + $f.UNSKIP | unique[] | select(. as $x | $facts | split(" ") | index($x) | not)
      | "the fact \(.), which a check names, is not in tests/skips.cmake"),
    ($facts | split(" ")[] | . as $x
      | (select($f.FACTS | index($x) | not) | "the fact \(.) is made to hold by no check"),
        (select(($f.UNSKIP | index($x) | not) and ($nowhere | split(" ") | index($x) | not))
          | "the fact \(.) is lifted by no check"))
