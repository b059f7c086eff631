# Precompiled headers: most of a build's time goes to parsing Qt's, GoogleTest's and the
# standard library's headers again for every file. Each library parses them once; the test
# programs share one header per kind (core, GUI), built by a target of their own.
option(QUORVANE_PCH "Precompile the common headers" ON)

set(QUORVANE_PCH_STD <algorithm> <cmath> <cstdint> <functional> <map> <optional> <string>
    <string_view> <utility> <variant> <vector>)
set(QUORVANE_PCH_QT <QAction> <QApplication> <QComboBox> <QDialog> <QDir> <QFile> <QFileInfo>
    <QKeyEvent> <QLabel> <QLineEdit> <QMessageBox> <QPainter> <QPlainTextEdit> <QPushButton>
    <QString> <QTableWidget> <QTimer> <QWidget>)

# quorvane_precompile(<target> <headers>...)
function(quorvane_precompile target)
  if(QUORVANE_PCH)
    target_precompile_headers(${target} PRIVATE ${ARGN})
  endif()
endfunction()

# quorvane_reuse_precompiled(<target> <from>): the same header as <from>, whose compile
# options and definitions the target shares.
function(quorvane_reuse_precompiled target from)
  if(QUORVANE_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
