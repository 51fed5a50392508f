# Shared precompiled Qt headers. Most of a build's time went into reading the
# same Qt headers again in every file; each target here reuses one of a few
# headers compiled once per build folder (REUSE_FROM), chosen by what the
# target links:
#   core     QtCore, for the code below the widgets, which must not see them
#   widgets  QtCore with the QtGui and QtWidgets classes the forms and
#            windows use
# In a fuzz build the libraries with coverage feedback are compiled with
# -fsanitize=fuzzer-no-link, which clang will not mix with a header compiled
# without it: they get headers of their own, compiled the same way.
# The headers are compiled with no Qt module definitions beyond QtCore's, so
# that every target's own definitions are a superset (GCC refuses a header
# compiled with a definition the file lacks; -Winvalid-pch would say so).
option(VALVORA_PCH "Precompile the Qt headers (shared by the targets)" ON)

set(valvora_pch_core_headers <QtCore>)
set(valvora_pch_widgets_headers
  <QtCore> <QtGui/QColor> <QtGui/QIcon> <QtGui/QImage> <QtGui/QPainter> <QtGui/QPixmap>
  <QtWidgets/QAction> <QtWidgets/QApplication> <QtWidgets/QCheckBox> <QtWidgets/QComboBox>
  <QtWidgets/QDialog> <QtWidgets/QFileDialog> <QtWidgets/QFrame> <QtWidgets/QGridLayout>
  <QtWidgets/QGroupBox> <QtWidgets/QHBoxLayout> <QtWidgets/QLabel> <QtWidgets/QLineEdit>
  <QtWidgets/QMainWindow> <QtWidgets/QMenu> <QtWidgets/QMenuBar> <QtWidgets/QMessageBox>
  <QtWidgets/QPlainTextEdit> <QtWidgets/QProgressBar> <QtWidgets/QPushButton>
  <QtWidgets/QSlider> <QtWidgets/QSpacerItem> <QtWidgets/QStatusBar> <QtWidgets/QTabWidget>
  <QtWidgets/QTableWidget> <QtWidgets/QToolButton> <QtWidgets/QVBoxLayout> <QtWidgets/QWidget>)

# Whether `target` reaches `lib` through its link libraries, directly or not.
function(valvora_links_to target lib out)
  set(seen ${target})
  set(queue ${target})
  set(found FALSE)
  while(queue AND NOT found)
    list(POP_FRONT queue t)
    get_target_property(direct ${t} LINK_LIBRARIES)
    get_target_property(iface ${t} INTERFACE_LINK_LIBRARIES)
    foreach(dep IN LISTS direct iface)
      # $<LINK_ONLY:x> and friends: the name inside.
      string(REGEX REPLACE "^\\$<[A-Z_]+:(.*)>$" "\\1" dep "${dep}")
      if(dep STREQUAL lib)
        set(found TRUE)
      elseif(TARGET ${dep} AND NOT dep IN_LIST seen)
        list(APPEND seen ${dep})
        list(APPEND queue ${dep})
      endif()
    endforeach()
  endwhile()
  set(${out} ${found} PARENT_SCOPE)
endfunction()

# The targets of `dir` and of the folders below it.
function(valvora_targets_in dir out)
  get_property(targets DIRECTORY ${dir} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(subdirs DIRECTORY ${dir} PROPERTY SUBDIRECTORIES)
  foreach(sub IN LISTS subdirs)
    valvora_targets_in(${sub} more)
    list(APPEND targets ${more})
  endforeach()
  set(${out} ${targets} PARENT_SCOPE)
endfunction()

# One donor per kind: an object library with a single empty file, compiled
# with the flags every user of it has.
function(valvora_pch_donor name kind fuzz)
  set(source ${CMAKE_BINARY_DIR}/pch/${name}.cpp)
  if(NOT EXISTS ${source})
    file(WRITE ${source} "// The precompiled header's own translation unit.\n")
  endif()
  add_library(${name} OBJECT ${source})
  set_target_properties(${name} PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  # QtCore's definitions and options (-fPIC, QT_NO_DEBUG); the other modules'
  # headers by path only.
  target_link_libraries(${name} PRIVATE Qt5::Core)
  target_include_directories(${name} PRIVATE ${Qt5Gui_INCLUDE_DIRS} ${Qt5Widgets_INCLUDE_DIRS})
  if(fuzz)
    target_compile_options(${name} PRIVATE -fsanitize=fuzzer-no-link)
  endif()
  target_precompile_headers(${name} PRIVATE ${valvora_pch_${kind}_headers})
endfunction()

function(valvora_use_precompiled_headers)
  valvora_targets_in(${CMAKE_SOURCE_DIR} targets)
  foreach(t IN LISTS targets)
    get_target_property(type ${t} TYPE)
    if(NOT type MATCHES "^(EXECUTABLE|STATIC_LIBRARY|OBJECT_LIBRARY)$")
      continue()
    endif()
    valvora_links_to(${t} Qt5::Core core)
    if(NOT core)
      continue()
    endif()
    get_target_property(options ${t} COMPILE_OPTIONS)
    if("-fsanitize=fuzzer" IN_LIST options)
      continue() # the seven fuzz targets: one file each, nothing to share
    endif()
    set(kind core)
    valvora_links_to(${t} Qt5::Widgets widgets)
    if(widgets)
      set(kind widgets)
    endif()
    set(donor valvora_pch_${kind})
    set(fuzz FALSE)
    if("-fsanitize=fuzzer-no-link" IN_LIST options)
      set(donor ${donor}_fuzz)
      set(fuzz TRUE)
    endif()
    if(NOT TARGET ${donor})
      valvora_pch_donor(${donor} ${kind} ${fuzz})
    endif()
    target_precompile_headers(${t} REUSE_FROM ${donor})
  endforeach()
endfunction()

if(VALVORA_PCH)
  valvora_use_precompiled_headers()
endif()
