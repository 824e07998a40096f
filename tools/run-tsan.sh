#!/usr/bin/env bash
# Runs the tests of the threaded libraries of a ThreadSanitizer build (make tsan): every test of
# scheduler, dore-linux, xruntime, xruntime-app, xupdate, dore-app-runner and bpe-tokenizer, and
# the tests of the App, its entities, effects, subscriptions and focus in dore. A data race fails
# the test that shows it.
set -euo pipefail
build="${1:-build-tsan}"
jobs="$(nproc)"
export GTEST_DEATH_TEST_STYLE=threadsafe
suppressions="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/tsan-suppressions.txt"
export TSAN_OPTIONS="halt_on_error=1:second_deadlock_stack=1:suppressions=$suppressions${TSAN_OPTIONS:+:$TSAN_OPTIONS}"
app_tests='^(App|AppDeath|AppManager|AppTest|AppTextSystem|EntityId|EntityStore|EntityStoreDeath|EventArena|EventArenaDeath|FlatSet|FocusHandle|FocusHandleDeathTest|FocusTab|KeysAndFocusTest|LeakDetector|LeakDetectorDeath|LifecycleTest|MenuCommands|SubscriberSet|TabStopMap|TabStopMapDeathTest|TypeId|WeakApp|WeakAppDeath)\.'
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 --no-tests=error \
  -L '^(scheduler|dore-linux|xruntime|xruntime-app|xupdate|dore-app-runner|bpe-tokenizer)$'
ctest --test-dir "$build" -j "$jobs" --output-on-failure --timeout 300 --no-tests=error -L '^dore$' -R "$app_tests"
