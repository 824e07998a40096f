# The two commands of the README. Each installs what is missing first (tools/setup.sh).
# One build directory per build type: build (Debug, or BUILD_TYPE), build-release (Release, the
# benchmarks) and build-relwithdebinfo (RelWithDebInfo, the program and the optimised tests).
BUILD ?= build
BUILD_TYPE ?= Debug
RELEASE_BUILD ?= build-release
RELWITHDEBINFO_BUILD ?= build-relwithdebinfo
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: setup configure build test run bench bench-build sanitize tsan fuzz-smoke format clean

setup:
	@bash tools/setup.sh

# The test builds leave the benchmarks to bench-build, which builds them optimised.
configure: setup
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) -DVANTREL_BENCH=OFF $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

test: build
	@bash tools/run-tests.sh $(BUILD)

run: setup
	@cmake -S . -B $(RELWITHDEBINFO_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(RELWITHDEBINFO_BUILD) -j $(JOBS) --target vantrel-ai-chat
	@$(RELWITHDEBINFO_BUILD)/libs/vantrel-ai-chat/vantrel-ai-chat

# Benchmarks use the test platforms, so the release build keeps the tests' support libraries;
# the target `benchmarks` builds the benchmarks and what they link, not the tests.
bench-build: setup
	@cmake -S . -B $(RELEASE_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_TESTS=ON >/dev/null
	@cmake --build $(RELEASE_BUILD) -j $(JOBS) --target benchmarks

bench: bench-build
	@bash tools/run-benchmarks.sh $(RELEASE_BUILD)

sanitize:
	@$(MAKE) --no-print-directory test BUILD=build-sanitize CMAKE_FLAGS=-DVANTREL_SANITIZE=ON

# The tests of the threaded libraries under ThreadSanitizer: the scheduler and executors, the Linux
# dispatcher, the async runtime and its App bridge, the program's runner, the App's own tests and
# the updater, whose checks run on the runtime (tools/run-tsan.sh).
TSAN_BUILD ?= build-tsan
TSAN_TESTS = scheduler_tests dore-linux_tests xruntime_tests xruntime-app_tests dore_tests xupdate_tests dore-app-runner_tests
tsan: setup
	@cmake -S . -B $(TSAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_TSAN=ON -DVANTREL_BENCH=OFF >/dev/null
	@cmake --build $(TSAN_BUILD) -j $(JOBS) --target $(TSAN_TESTS)
	@bash tools/run-tsan.sh $(TSAN_BUILD)

# The libFuzzer targets (clang 14, AddressSanitizer and UBSan), each run over its seeds for a fixed
# number of inputs.
FUZZ_BUILD ?= build-fuzz
fuzz-smoke: setup
	@CC=clang-14 CXX=clang++-14 cmake -S . -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVANTREL_FUZZ=ON -DVANTREL_TESTS=OFF -DVANTREL_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@bash tools/fuzz-smoke.sh $(FUZZ_BUILD)

# Formats the project's own C++ sources with clang-format 14 (.clang-format).
format:
	@git ls-files -z 'libs/*.h' 'libs/*.cpp' 'bench/*.h' 'bench/*.cpp' 'tools/*.h' 'tools/*.cpp' 'tests/*.h' 'tests/*.cpp' | xargs -0 -r clang-format-14 -i

clean:
	rm -rf build build-release build-relwithdebinfo build-sanitize $(TSAN_BUILD) $(FUZZ_BUILD)
