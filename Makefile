# SPDX-FileCopyrightText: 2026 Ostrel
# SPDX-License-Identifier: GPL-3.0-or-later
# Everything a fresh Debian machine needs: make deps, build, test, bench, run, fuzz.
BUILD      ?= build
ASAN_BUILD ?= build-asan
TSAN_BUILD ?= build-tsan
FUZZ_BUILD ?= build-fuzz
WIN_BUILD  ?= build-win64
WINE64     ?= /usr/lib/wine/wine64
WINESERVER ?= /usr/lib/wine/wineserver
JOBS       ?= $(shell nproc)
FUZZ_SECONDS ?= 300
PREFIX     ?= /usr/local

# Build (libcdio reads CD drives, libav decodes the window's thumbnails; reports: nlohmann/json,
# libcrypto's SHA-256), tests, discs authored for the tests, the fuzzer and the benchmark; then
# the icons, the Debian package (dpkg-shlibdeps finds its dependencies) and the tools that check
# it (xdg-mime, which asks gio, types the authored discs), and the validator of reports against
# their schema.
PACKAGES = cmake ninja-build g++ pkg-config libgtest-dev libgmock-dev qt6-base-dev \
           ffmpeg mjpegtools vcdimager clang libclang-rt-14-dev bc libcdio-dev \
           nlohmann-json3-dev libssl-dev zlib1g-dev libxml2-dev \
           librsvg2-bin dpkg-dev file desktop-file-utils appstream lintian groff man-db \
           bash-completion libavformat-dev libavcodec-dev libswscale-dev libavutil-dev \
           shared-mime-info xdg-utils libglib2.0-bin python3-jsonschema \
           libarchive-zip-perl qt6-tools-dev qt6-l10n-tools qt6-translations-l10n \
           g++-mingw-w64-x86-64-posix libz-mingw-w64-dev googletest wine64 wine zip
SUDO = $(if $(filter 0,$(shell id -u)),,sudo)

.PHONY: deps build install package package-test test unit-test asan-test tsan-test fuzz-build \
        fuzz-test bench run fuzz windows windows-package windows-test clean

deps:
	@missing=$$(for p in $(PACKAGES); do \
	    dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed' || echo $$p; \
	done); \
	if [ -n "$$missing" ]; then \
	    echo "Installing:" $$missing; \
	    $(SUDO) apt-get update -qq && \
	    DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$missing; \
	fi

build: deps
	cmake -S . -B $(BUILD) -G Ninja
	cmake --build $(BUILD) -j $(JOBS)

# Into PREFIX (/usr/local unless told), under DESTDIR when staging.
install: build
	DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

# $(BUILD)/tarnwick_VERSION_ARCH.deb, installing into /usr.
package: build
	cmake --build $(BUILD) --target package

# The package's contents, metadata and lints, and its binaries run from an unpacked copy.
package-test: package
	bash tests/package/check_package.sh $(BUILD)

# The sanitizer builds, the fuzzer and the package first, so the full suite's summary closes the
# output.
test: asan-test tsan-test fuzz-test package-test windows-test unit-test

unit-test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The engine's tests again under AddressSanitizer and UndefinedBehaviorSanitizer.
asan-test: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DTARNWICK_WITH_UI=OFF -DTARNWICK_SANITIZE=address,undefined
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# The engine's tests under ThreadSanitizer: the next block is read on a thread of its own.
tsan-test: deps
	cmake -S . -B $(TSAN_BUILD) -G Ninja -DTARNWICK_WITH_UI=OFF -DTARNWICK_SANITIZE=thread
	cmake --build $(TSAN_BUILD) -j $(JOBS) --target engine_tests
	./$(TSAN_BUILD)/engine_tests --gtest_brief=1

fuzz-build: deps
	cmake -S . -B $(FUZZ_BUILD) -G Ninja -DTARNWICK_WITH_UI=OFF -DTARNWICK_FUZZ=ON \
	    -DTARNWICK_SANITIZE=address,undefined -DCMAKE_CXX_COMPILER=clang++
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target scan_fuzzer make_scan_seeds \
	    sheet_fuzzer make_sheet_seeds disc_tables_fuzzer make_disc_tables_seeds

# Each fuzzer's corpus plus a short bounded run, so a regression fails CI: about two and a
# half minutes.
fuzz-test: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD) scan 60
	bash fuzz/run.sh $(FUZZ_BUILD) sheet 50
	bash fuzz/run.sh $(FUZZ_BUILD) disc_tables 40

fuzz: fuzz-build
	bash fuzz/run.sh $(FUZZ_BUILD) scan $(FUZZ_SECONDS)
	bash fuzz/run.sh $(FUZZ_BUILD) sheet $(FUZZ_SECONDS)
	bash fuzz/run.sh $(FUZZ_BUILD) disc_tables $(FUZZ_SECONDS)

# build-win64/tarnwick-cli.exe: the command line for 64-bit Windows, cross-built by MinGW-w64.
# Without debug information: nobody debugs the .exe here, and it builds in less time. -O2, not
# Release's -O3, at which MinGW's GCC 12 warns falsely of overlapping copies in string appends.
windows: deps
	cmake -S . -B $(WIN_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
	    -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG"
	cmake --build $(WIN_BUILD) -j $(JOBS) --target tarnwick-cli

# build-win64/tarnwick-cli-VERSION-win64.zip: the .exe, README-Windows.txt and COPYING.
windows-package: windows
	cmake --build $(WIN_BUILD) --target windows_package

# The engine's tests under Wine, then the .exe against the Linux build on the authored discs.
windows-test: windows build
	cmake --build $(WIN_BUILD) -j $(JOBS) --target engine_tests windows_files_tests many_runs_image
	@# The Wine prefix is made, and its start-up ended, before any test runs in it.
	WINEPREFIX=$(CURDIR)/$(WIN_BUILD)/wineprefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml=" \
	    $(WINE64) wineboot --init
	WINEPREFIX=$(CURDIR)/$(WIN_BUILD)/wineprefix $(WINESERVER) --wait
	cd $(WIN_BUILD) && ctest --output-on-failure
	bash tests/windows/compare_with_linux.sh $(BUILD) $(WIN_BUILD)

bench: build
	bash bench/run.sh $(BUILD)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	    echo "No display to open the window on; use $(BUILD)/tarnwick-cli INPUT [OUTPUT_BASE] instead."; \
	else \
	    ./$(BUILD)/tarnwick; \
	fi

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(TSAN_BUILD) $(FUZZ_BUILD) $(WIN_BUILD)
