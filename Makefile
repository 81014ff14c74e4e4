# The two entry points: `make run` and `make test`. Each installs what is missing first.
BUILD_DIR ?= build
SANITIZED_DIR ?= build-sanitized
JOBS ?= 2
FUZZ_SECONDS ?= 30
EXAMPLE ?= examples/worked-example.csv

.PHONY: deps configure build run test test-plain test-sanitized test-fuzz bench screenshots check-workbook format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@bash scripts/run-example.sh $(BUILD_DIR) $(EXAMPLE)

# Every test in the normal build, then again under AddressSanitizer and UndefinedBehaviorSanitizer, then
# a short run of every fuzzer.
test: test-plain test-sanitized test-fuzz

test-plain: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

test-sanitized: deps
	@cmake -S . -B $(SANITIZED_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUARVEX_SANITIZE=ON -DQUARVEX_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZED_DIR) -j$(JOBS)
	@cd $(SANITIZED_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS)

test-fuzz: deps
	@FUZZ_JOBS=$(JOBS) bash scripts/run-fuzzers.sh $(FUZZ_SECONDS)


bench: build
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)

screenshots: build
	@bash scripts/screenshots.sh $(BUILD_DIR)

# The workbook export as a spreadsheet program draws it, as a picture in screenshots/.
check-workbook: build
	@bash scripts/check-workbook.sh $(BUILD_DIR) $(EXAMPLE)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZED_DIR) build-fuzz
