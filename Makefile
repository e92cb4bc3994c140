# Quorvia's front door. `make run` and `make test` install what is missing, build what changed
# and go; the other targets are for day-to-day work.
BUILD_DIR ?= build
PORT ?= 8080
N ?= 3
ORIGIN ?= http://localhost:$(PORT)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUORVIA_WERROR=ON

CLIENT_SOURCES := $(shell find src public -type f 2>/dev/null) index.html vite.config.ts \
	tsconfig.json package-lock.json

.PHONY: all setup build build-native build-client run run-scale test bench lint format fuzz clean reset help

all: build

help:
	@echo "make run     install, build, start the service and open the desktop window"
	@echo "make run-scale N=3"
	@echo "             install, build, run N instances on PostgreSQL behind nginx on PORT"
	@echo "make test    install, build and run every test suite"
	@echo "make build   build the service, the host and the client"
	@echo "make bench   run the benchmarks"
	@echo "make lint    clang-format check, clang-tidy, ESLint, Prettier, TypeScript"
	@echo "make format  format C++ and TypeScript in place"
	@echo "make reset   delete local data (var/)"

setup:
	@scripts/setup

$(BUILD_DIR)/build.ninja: CMakeLists.txt
	cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS)

build-native: $(BUILD_DIR)/build.ninja
	cmake --build $(BUILD_DIR)

dist/index.html: $(CLIENT_SOURCES)
	npm run --silent build

build-client: dist/index.html

build: setup
	@$(MAKE) --no-print-directory build-client build-native

run: build
	@PORT=$(PORT) ORIGIN=$(ORIGIN) BUILD_DIR=$(BUILD_DIR) scripts/run

run-scale: build
	@N=$(N) PORT=$(PORT) ORIGIN=$(ORIGIN) BUILD_DIR=$(BUILD_DIR) scripts/run-scale

test: build
	@BUILD_DIR=$(BUILD_DIR) scripts/test-all

bench: build
	@scripts/bench

fuzz: setup
	@scripts/fuzz

lint: build
	@scripts/lint

format: setup
	@git ls-files '*.cpp' '*.h' | xargs -r clang-format -i
	@npx prettier --write --log-level warn .

reset:
	rm -rf var

clean:
	rm -rf $(BUILD_DIR) dist
