#pragma once
// TF_DisponibilidadeCaixaDetalhe ("Detalhes Disponibilidade Caixa para os próximos 7 dias
// úteis"): the daily purchase authority of a company for the next seven business days from a base
// date, each day with its stored values or zeros, read-only. Callers create it (owned by their
// screen), set vCodigoEmpresa and the base date, call B_LocalizaClick, show it modally and
// release it.
#include "forms/c_consult_form5.h"
#include "platform/db/db.h"

namespace orbek {

class TF_DisponibilidadeCaixaDetalhe : public TF_Consult_Form5 {
    Q_OBJECT
public:
    explicit TF_DisponibilidadeCaixaDetalhe(QWidget* Owner = nullptr);

    // The company (the session's current company at creation).
    double vCodigoEmpresa = 0;

    ui::Panel* Panel1;
    ui::Label* lblDataBase;
    ui::DateEdit* cxDatalInicioVigencia;  // "Data Base" (the server's date at creation)
    db::Query Q_AlcadaCompraDiaria;
    db::DataSource DS_AlcadaCompraDiaria;
    ui::CxGrid* view_AlcadaCompraDiaria;

    void FormCreate(QObject* Sender) override;
    void B_LocalizaClick(QObject* Sender) override;
    // A base date before today is refused and today's date comes back.
    virtual void cxDatalInicioVigenciaChange(QObject* Sender);
};

} // namespace orbek
