#pragma once
// The conference DANFE of the electronic-note generation run (`Relatorio` of TF_NFe): one A4 copy
// per electronic note under IN-list key 2 ("Documento para Conferência"), with its items and
// duplicates, shown on screen after the run when the company asks for it.
#include "platform/db/database.h"
#include "platform/report/document.h"

#include <QImage>

#include <memory>

namespace orbek {

// The report over the notes under IN-list key 2 of Banco's session, each once, by number; null
// when none of them is an electronic note (nothing to show). Logo: the company's, at the top right.
std::shared_ptr<const report::Document> RelatorioConferenciaNFe(db::Database& Banco, const QImage& Logo = {});

} // namespace orbek
