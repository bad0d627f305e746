"""The self-test loop the content checkers share: a sound fixture must pass, and each broken copy of it must
fail with an error that contains the phrase its case names."""


def run_cases(errors_of, cases):
    """errors_of(breaker) checks a fresh copy of the sound fixture after breaker(copy) (None: left sound) and
    returns its errors; cases are (what, breaker, phrase). Prints the failures; returns the exit status."""
    failures = []
    errors = errors_of(None)
    if errors:
        failures.append("the sound fixture should pass, got: " + "; ".join(errors))
    for what, breaker, phrase in cases:
        errors = errors_of(breaker)
        if not any(phrase in e for e in errors):
            failures.append("%s: expected an error containing %r, got %s" % (what, phrase, errors or "none"))
    for f in failures:
        print("FAIL " + f)
    print("%d passed, %d failed" % (len(cases) + 1 - len(failures), len(failures)))
    return 1 if failures else 0
