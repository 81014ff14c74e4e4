# The two entry points: `make run` and `make test`. Each installs what is missing first.
BUILD_DIR ?= build
JOBS ?= 2
EXAMPLE ?= examples/worked-example.csv

.PHONY: deps configure build run test bench screenshots check-workbook format clean

deps:
	@bash scripts/install-deps.sh

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j$(JOBS)

run: build
	@bash scripts/run-example.sh $(BUILD_DIR) $(EXAMPLE)

test: build
	@cd $(BUILD_DIR) && ctest --output-on-failure -j$(JOBS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)

screenshots: build
	@bash scripts/screenshots.sh $(BUILD_DIR)

# The workbook export as a spreadsheet program draws it, as pictures in screenshots/.
check-workbook: build
	@bash scripts/check-workbook.sh $(BUILD_DIR) $(EXAMPLE)

format:
	@clang-format -i $$(git ls-files '*.cpp' '*.h')

clean:
	@rm -rf $(BUILD_DIR)
