# Per-benchmark libraries: set(BENCH_LIBS_<file name> targets...)
set(BENCH_LIBS_nrbf engine_nrbf)
set(BENCH_LIBS_save mossgrove_game)
set(BENCH_LIBS_locomotion engine_locomotion)
