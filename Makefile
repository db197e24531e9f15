# Front door of the build: everything goes through CMake and CTest.
BUILD ?= build
PREFIX ?= /usr/local
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=Release
# TESTS=OFF builds the programs alone, without the tests and GoogleTest. It is
# read when a build folder is configured, that is on its first build.
TESTS ?= ON

.PHONY: all build test demo install bench asan fuzz clean

all: build

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS) -DPTK_TESTS=$(TESTS) -DCMAKE_INSTALL_PREFIX=$(PREFIX)

build: $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

test: build
	ctest --test-dir $(BUILD) -j $(JOBS) --output-on-failure

demo: build
	@sh bench/demo.sh $(BUILD)/bin

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

bench: build
	@sh bench/bench.sh $(BUILD)/bin

# The tests again under AddressSanitizer and UndefinedBehaviorSanitizer. An
# allocation too large for memory throws, as it does without the sanitizer,
# so the tools' out-of-memory messages are tested too.
ASAN_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:allocator_may_return_null=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
asan:
	$(ASAN_ENV) $(MAKE) test BUILD=build-asan CMAKE_FLAGS="-DCMAKE_BUILD_TYPE=RelWithDebInfo -DPTK_SANITIZE=ON"

clean:
	rm -rf $(BUILD) build-asan build-fuzz

# Coverage-guided fuzzing of every tool in process, 120 seconds (FUZZ_SECONDS to change).
FUZZ_SECONDS ?= 120
fuzz:
	sh fuzz/run.sh $(FUZZ_SECONDS)
