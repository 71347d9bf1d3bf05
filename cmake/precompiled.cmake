# Precompiled headers: the Qt, standard library and test headers nearly every source file
# includes are parsed once per target instead of once per file, which cuts the time a clean
# build spends parsing (about 40% of the compile time). On by default for a build without a
# compiler launcher, such as CI's clean build; a launcher such as ccache would not find its
# entries through them, so with one they stay off. The fuzz build (clang) never uses them.
if(CMAKE_CXX_COMPILER_LAUNCHER)
  set(kelmora_pch_default OFF)
else()
  set(kelmora_pch_default ON)
endif()
option(KELMORA_PCH "Precompile the headers most source files include" ${kelmora_pch_default})
if(KELMORA_FUZZ)
  set(KELMORA_PCH OFF)
endif()

set(KELMORA_PCH_CORE <algorithm> <functional> <memory> <optional> <vector>
    <QByteArray> <QDateTime> <QDir> <QFile> <QFileInfo> <QHash> <QJsonArray> <QJsonDocument>
    <QJsonObject> <QList> <QMap> <QObject> <QRegularExpression> <QString> <QStringList>
    <QTimer> <QUrl> <QVariant>)
set(KELMORA_PCH_GUI ${KELMORA_PCH_CORE} <QColor> <QFont> <QImage> <QLinearGradient> <QPainter>
    <QPainterPath> <QPixmap>)
set(KELMORA_PCH_WIDGETS ${KELMORA_PCH_GUI} <QAction> <QApplication> <QComboBox> <QGridLayout>
    <QGroupBox> <QHBoxLayout> <QHeaderView> <QLabel> <QLineEdit> <QMenu> <QPushButton>
    <QTabWidget> <QTreeWidget> <QVBoxLayout> <QWidget>)
set(KELMORA_PCH_TEST_CORE ${KELMORA_PCH_CORE} <QTemporaryDir> <gtest/gtest.h>)
set(KELMORA_PCH_TEST_ART ${KELMORA_PCH_GUI} <QTemporaryDir> <gtest/gtest.h>)
set(KELMORA_PCH_TEST_GUI ${KELMORA_PCH_WIDGETS} <QTemporaryDir> <gtest/gtest.h>)

# Gives `target` its own precompiled header of the list KELMORA_PCH_<kind>.
function(kelmora_precompile target kind)
  if(KELMORA_PCH)
    target_precompile_headers(${target} PRIVATE ${KELMORA_PCH_${kind}})
  endif()
endfunction()

# Lets `target` (one source file, such as a test) use the precompiled header of `from`, which
# is built with the same flags, instead of making its own.
function(kelmora_reuse_precompiled target from)
  if(KELMORA_PCH)
    target_precompile_headers(${target} REUSE_FROM ${from})
  endif()
endfunction()
