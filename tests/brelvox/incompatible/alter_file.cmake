# cmake -DFILE=<path> -P alter_file.cmake: appends one byte to the file, which
# changes its checksum and nothing the loader reads.
file(APPEND ${FILE} "x")
