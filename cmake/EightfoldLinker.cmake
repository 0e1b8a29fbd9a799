# Links with lld where it is installed (scripts/install-deps.sh installs it). The
# sanitizer build makes some twenty test programs and a dozen shared libraries, each with
# large debug sections, and the default linker spends minutes of a clean build on them,
# most of it on a small CI machine. Without lld the default linker is used.
option(EIGHTFOLD_LLD "Link with lld when the compiler can use it" ON)
if(EIGHTFOLD_LLD)
  include(CheckLinkerFlag)
  check_linker_flag(CXX "-fuse-ld=lld" EIGHTFOLD_HAVE_LLD)
  if(EIGHTFOLD_HAVE_LLD)
    add_link_options(-fuse-ld=lld)
  endif()
endif()
