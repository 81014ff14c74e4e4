# The two entry points: `make run` (the program alone) and `make test` (the whole suite once, in parallel).
# `make check` adds the sanitizer run and short fuzz runs; CI runs it. Each installs what is missing first.
BUILD_DIR ?= build
SANITIZED_DIR ?= build-sanitized
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
FUZZ_SECONDS ?= 30
EXAMPLE ?= examples/worked-example.csv
BENCHMARKS = quarvex_bench quarvex_chart_bench quarvex_excel_bench quarvex_memory_bench quarvex_series_bench

.PHONY: deps configure program build run test check test-sanitized test-fuzz bench screenshots check-workbook package \
  check-package format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null

# The program and the modules it loads, nothing else.
program: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target quarvex

# The program and every test program (the benchmarks are built on demand).
build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: program
	@bash scripts/run-example.sh $(BUILD_DIR) $(EXAMPLE)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

# The suite, the benchmarks built (not run), the package installed and tried, then the suite again under
# AddressSanitizer and UndefinedBehaviorSanitizer, then a short run of every fuzzer.
check: test
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target $(BENCHMARKS)
	@$(MAKE) --no-print-directory check-package test-sanitized test-fuzz

test-sanitized: deps
	@cmake -S . -B $(SANITIZED_DIR) -DCMAKE_BUILD_TYPE=Debug -DQUARVEX_SANITIZE=ON -DQUARVEX_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZED_DIR) -j$(JOBS)
	@cd $(SANITIZED_DIR) && ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 ctest --output-on-failure -j$(JOBS)

test-fuzz: deps
	@FUZZ_JOBS=$(JOBS) bash scripts/run-fuzzers.sh $(FUZZ_SECONDS)


bench: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS) --target quarvex $(BENCHMARKS)
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)

screenshots: build
	@bash scripts/screenshots.sh $(BUILD_DIR)

# The workbook export as a spreadsheet program draws it, as a picture in screenshots/.
check-workbook: program
	@bash scripts/check-workbook.sh $(BUILD_DIR) $(EXAMPLE)

# The Debian package of the program, its modules and desktop files, in $(BUILD_DIR); the installed program
# run, its window opened under Xvfb, then the package removed.
package: program
	@cd $(BUILD_DIR) && cpack -G DEB >/dev/null && ls quarvex_*.deb

check-package: package
	@bash scripts/check-package.sh $(BUILD_DIR) $(EXAMPLE)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD_DIR) $(SANITIZED_DIR) build-fuzz
