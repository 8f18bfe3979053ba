#pragma once

#include "common/LineList.h"

class QWidget;

// Prints the lines of a list window under its title, through the printing seam.
void printListLines(QWidget *parent, const QString &title, const LineList &lines);
