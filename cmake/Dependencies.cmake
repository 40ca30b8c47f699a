# Third-party libraries, all from Debian's packages (scripts/setup.sh installs them).
set(CMAKE_AUTOMOC ON)
find_package(Qt6 6.4 REQUIRED COMPONENTS Core Gui Widgets Svg PrintSupport Network)
find_package(JPEG REQUIRED)
find_package(PNG REQUIRED)
find_package(PkgConfig REQUIRED)
pkg_check_modules(WMF REQUIRED IMPORTED_TARGET libwmf)

# libemf2svg ships no pkg-config file.
find_path(EMF2SVG_INCLUDE_DIR emf2svg.h REQUIRED)
find_library(EMF2SVG_LIBRARY emf2svg REQUIRED)
add_library(emf2svg::emf2svg UNKNOWN IMPORTED)
set_target_properties(emf2svg::emf2svg PROPERTIES
  IMPORTED_LOCATION ${EMF2SVG_LIBRARY}
  INTERFACE_INCLUDE_DIRECTORIES ${EMF2SVG_INCLUDE_DIR})
