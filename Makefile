# Every target but install installs what is missing, configures build/ and builds what it needs.
BUILD ?= build
BUILD_TYPE ?= RelWithDebInfo
CMAKE_FLAGS ?=
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# CMake's builds say their progress, warnings and errors, not every directory they enter.
MAKEFLAGS += --no-print-directory

configure = cmake -S . -B $(1) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_FLAGS) $(2) >/dev/null

# The Windows build: cross-built with MinGW-w64, its tests run under Wine. The sanitizers are
# Linux's alone (MinGW-w64 has none), so their flags never reach it, and a sanitized make test
# leaves the Windows tests to the plain one, which builds and runs the very same .exe files.
WINDOWS_BUILD ?= $(BUILD)-windows
DIST ?= dist
sanitized = $(findstring APOLOGY_SANITIZE=ON,$(CMAKE_FLAGS))
# CI's make test builds the benchmarks too (not runs them), so that they keep building.
with_bench = $(findstring APOLOGY_BUILD_BENCH=ON,$(CMAKE_FLAGS))
configure_windows = cmake -S . -B $(WINDOWS_BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
  -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(filter-out -DAPOLOGY_SANITIZE%,$(CMAKE_FLAGS)) $(1) >/dev/null
ctest = ctest --test-dir $(1) --output-on-failure -j$(JOBS)
# The web edition: the core compiled to WebAssembly by emscripten, in a tree of its own; no
# sanitizers there either, and its tests run in the plain make test beside the Windows ones.
WEB_BUILD ?= $(BUILD)-web
configure_web = emcmake cmake -S . -B $(WEB_BUILD) -DCMAKE_BUILD_TYPE=MinSizeRel \
  $(filter-out -DAPOLOGY_SANITIZE%,$(CMAKE_FLAGS)) $(1) >/dev/null

.PHONY: all build run screenshots test bench fuzz clean windows web run-web

all: build

build:
	@scripts/install-deps build
	@$(call configure,$(BUILD))
	@cmake --build $(BUILD) -j$(JOBS)

# The window, on this desktop; without one, says how to get one.
run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "make run: no display: run it on a desktop, or try:" \
	    "scripts/with-desktop $(BUILD)/window/apology-generator (make screenshots shows it)" >&2; \
	  exit 1; \
	fi
	@$(BUILD)/window/apology-generator

# docs/window.png and docs/ticks.gif, taken of the real window on a private Xvfb.
screenshots: build
	@scripts/install-deps test
	@scripts/screenshots $(BUILD)/window/apology-generator

# Both builds' tests on one desktop; the Windows build's compare apology.exe with $(BUILD)'s apology.
test:
	@scripts/install-deps build test package $(if $(sanitized),,windows web web-test) $(if $(with_bench),bench-build)
	@$(call configure,$(BUILD))
	@cmake --build $(BUILD) -j$(JOBS)
ifeq ($(sanitized),)
	@$(call configure_windows,-DAPOLOGY_LINUX_COMMAND=$(CURDIR)/$(BUILD)/cli/apology)
	@cmake --build $(WINDOWS_BUILD) -j$(JOBS)
	@$(call configure_web,-DAPOLOGY_LINUX_COMMAND=$(CURDIR)/$(BUILD)/cli/apology \
	  -DAPOLOGY_LINUX_WINDOW=$(CURDIR)/$(BUILD)/window/apology-generator)
	@cmake --build $(WEB_BUILD) -j$(JOBS)
	@scripts/with-desktop sh -c '$(call ctest,$(BUILD)); linux=$$?; $(call ctest,$(WINDOWS_BUILD)); windows=$$?; \
	  $(call ctest,$(WEB_BUILD)) && exit $$((linux || windows))'
else
	@echo "make test: the Windows and web builds have no sanitizers: their tests run in the plain make test"
	@scripts/with-desktop $(call ctest,$(BUILD))
endif

# The Windows build's programs are measured under Wine beside the Linux ones, the web edition in
# the browsers.
bench:
	@scripts/install-deps build test bench-build bench windows web
	@$(call configure,$(BUILD),-DAPOLOGY_BUILD_BENCH=ON)
	@cmake --build $(BUILD) -j$(JOBS)
	@$(call configure_windows,-DAPOLOGY_BUILD_BENCH=ON)
	@cmake --build $(WINDOWS_BUILD) -j$(JOBS)
	@$(call configure_web)
	@cmake --build $(WEB_BUILD) -j$(JOBS)
	@BENCH_WINDOWS_BUILD=$(WINDOWS_BUILD) BENCH_WEB_BUILD=$(WEB_BUILD) scripts/with-desktop bench/run

# The parsers of outside input under libFuzzer, with AddressSanitizer and UBSan, in their own
# build tree: each runs FUZZ_SECONDS from its seeds and what it found before; any finding fails.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
fuzz:
	@scripts/install-deps build fuzz
	@$(call configure,$(FUZZ_BUILD),-DCMAKE_CXX_COMPILER=clang++-14 -DAPOLOGY_SANITIZE=ON \
	  -DAPOLOGY_BUILD_FUZZ=ON -DAPOLOGY_BUILD_TESTS=OFF)
	@cmake --build $(FUZZ_BUILD) -j$(JOBS) --target apology_fuzzers
	@scripts/fuzz $(FUZZ_BUILD) $(FUZZ_SECONDS) $(JOBS)

# The Windows release, cross-built in $(WINDOWS_BUILD)/, in $(DIST)/: the installer, the
# portable zip and apology.exe, each named with the version, and winget's and Scoop's manifests;
# signed where APOLOGY_SIGN_PKCS12 and APOLOGY_GPG_KEY name the builder's keys (README: "Signing
# a release").
windows:
	@packaging/release-folder check "$(DIST)"
	@scripts/install-deps windows
	@$(call configure_windows)
	@cmake --build $(WINDOWS_BUILD) -j$(JOBS)
	@bash $(WINDOWS_BUILD)/packaging/windows/make-release $(DIST)
	@ls -1 $(DIST)

# The web edition in $(DIST)/: web/, the page's folder to put on a host, and its zip named with
# the version, summed in SHA256SUMS with the Windows release's files where make windows made them.
web:
	@packaging/release-folder check "$(DIST)"
	@scripts/install-deps web
	@$(call configure_web)
	@cmake --build $(WEB_BUILD) -j$(JOBS)
	@bash $(WEB_BUILD)/web/make-release $(DIST)
	@ls -1 $(DIST)

# The web edition's page from $(DIST)/web/, served on this machine alone until Ctrl+C.
WEB_PORT ?= 8000
run-web: web
	@echo "make run-web: open the address below in a browser; Ctrl+C stops it"
	@scripts/serve-web $(DIST)/web $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(WINDOWS_BUILD) $(WEB_BUILD) $(FUZZ_BUILD)

PREFIX ?= /usr/local
PACKAGE_BUILD ?= build-package
# Debian's own compiler and linker flags (hardening), as its packages are built.
buildflags = $$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get $(1))

.PHONY: install package

# Installs what make build built under $(PREFIX); DESTDIR, when set, stages it elsewhere. It
# installs packages, configures and builds nothing: under sudo those would leave root's files in
# $(BUILD)/. The manifest it writes there goes back to the build folder's owner.
install:
	@if [ ! -f $(BUILD)/cmake_install.cmake ] || [ ! -x $(BUILD)/cli/apology ]; then \
	  echo "make install: nothing is built in $(BUILD)/: run make build first, as yourself" >&2; \
	  exit 1; \
	fi
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"
	@[ "$$(id -u)" != 0 ] || chown --reference=$(BUILD) $(BUILD)/install_manifest.txt

# The .deb, from its own build tree; it lands in $(PACKAGE_BUILD)/, which must be that tree,
# beside SHA256SUMS, signed into SHA256SUMS.asc where APOLOGY_GPG_KEY names the builder's gpg key.
package:
	@packaging/release-folder build-tree "$(PACKAGE_BUILD)"
	@scripts/install-deps build package
	@$(call configure,$(PACKAGE_BUILD),-DAPOLOGY_BUILD_TESTS=OFF \
	  -DCMAKE_CXX_FLAGS="$(call buildflags,CPPFLAGS) $(call buildflags,CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$(call buildflags,LDFLAGS)")
	@cmake --build $(PACKAGE_BUILD) -j$(JOBS) --target package
