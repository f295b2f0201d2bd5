# Precompiled headers for the heavy header-only libraries, each compiled once per target
# instead of in every file that includes it. Measured on one file each (user CPU, -O3 -g):
# GoogleTest and GoogleMock save 1 to 3 s of a test file's 7 to 14 s, Qt's widget headers
# about 3.5 s of a desktop file's 7.5 s and 4.5 s of a desktop test's 16 s.
# CLI11 would gain little: most of its cost is the code of its validator objects, made in
# each file that includes it. nlohmann json would save about 2.5 s in each of a few files.
#
# GCC 12 no longer sees that libstdc++'s inlined string copies come from a system header
# when that header comes out of a precompiled one, and warns of copies beyond any object's
# size in the tests (-Wstringop-overflow, -Warray-bounds, false alarms about std::string's
# operator+); so in the tests those two are not errors. The terminal program's library
# (nlohmann json) would need the same, so it goes without.
set(qt_widget_headers <QApplication> <QComboBox> <QDialog> <QHeaderView> <QLabel> <QLineEdit>
    <QPushButton> <QWidget>)
set(test_headers <gtest/gtest.h> <gmock/gmock.h> <string> <vector> <memory> <filesystem>)
foreach(target tavra_tests tavra_qt_tests)
  if(TARGET ${target})
    target_precompile_headers(${target} PRIVATE ${test_headers})
    if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
      target_compile_options(${target} PRIVATE -Wno-stringop-overflow -Wno-array-bounds)
    endif()
  endif()
endforeach()
if(TARGET tavra_qt_tests)
  target_precompile_headers(tavra_qt_tests PRIVATE ${qt_widget_headers} <QTest>)
endif()
if(TAVRA_GUI)
  foreach(target tavra_platform_qt tavra_results_qt tavra_desktop)
    target_precompile_headers(${target} PRIVATE ${qt_widget_headers})
  endforeach()
endif()
