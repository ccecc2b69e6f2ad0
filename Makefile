# The two commands of the README: `make run` and `make test`; `make windows` makes the Windows
# setup file, which the Windows tests install.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build run windows test bench

setup:
	bash scripts/install-deps

configure: setup
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./corvane_desk

windows: configure
	cmake --build $(BUILD) --target windows_setup -j $(JOBS)

test: build windows
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@status=0; for script in bench/run-*-bench; do \
	  echo "== $$script"; BUILD_DIR=$(CURDIR)/$(BUILD) bash $$script || status=1; \
	done; exit $$status
