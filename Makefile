# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: setup configure build run test bench

setup:
	bash scripts/install-deps

configure: setup
	cmake -S . -B $(BUILD) -G Ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./corvane_desk

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	BUILD_DIR=$(CURDIR)/$(BUILD) bash bench/run-store-bench
	BUILD_DIR=$(CURDIR)/$(BUILD) bash bench/run-pdf-bench
	BUILD_DIR=$(CURDIR)/$(BUILD) bash bench/run-ledger-bench
