# The two commands of the README: `make run` and `make test`.
BUILD ?= build
JOBS ?= $(shell nproc)
# The Windows libraries come prebuilt when the shared folder holds their archive.
WINDOWS_DEPS_ARCHIVE := $(CURDIR)/../shared/windows/corvane-mingw-qt6.4.2.tar.xz
ifneq ($(wildcard $(WINDOWS_DEPS_ARCHIVE)),)
export CORVANE_WINDOWS_DEPS_ARCHIVE ?= $(WINDOWS_DEPS_ARCHIVE)
endif

.PHONY: setup configure build run test bench

setup:
	bash scripts/install-deps $(SETUP_FLAGS)

# Starting the Linux program never waits for the Windows libraries to be built.
run: SETUP_FLAGS = --without-windows

configure: setup
	cmake -S . -B $(BUILD) -G Ninja -DCORVANE_WINDOWS_BUILD_JOBS=$(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/bin && ./corvane_desk

test: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	@status=0; for script in bench/run-*-bench; do \
	  echo "== $$script"; BUILD_DIR=$(CURDIR)/$(BUILD) bash $$script || status=1; \
	done; exit $$status
