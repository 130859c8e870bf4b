#pragma once
// Precompiled Qt headers of the screen kit and the forms built on it.
#include <QtCore/QtCore>
#include <QtGui/QtGui>
#include <QtWidgets/QtWidgets>

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>
