// A module that is not a COM server: it exports none of the entry points.
extern "C" int NotAnEntryPoint() {
  return 0;
}
