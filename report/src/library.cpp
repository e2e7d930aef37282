// The shared library is the library's code as a whole; its exports and its
// export table come from there.
