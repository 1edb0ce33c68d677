# Per-benchmark libraries: set(BENCH_LIBS_<file name> targets...)
