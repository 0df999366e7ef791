// The speed polar by the model, in the worker: kelvaron --polar on a sail
// plan's and a project's bytes (see kelvaron_polar).
const { withBytesOn, withCStringOn } = require('./model-calls.js');

// oJob: { abProject, sProjectName, abSails, sSailsName, sTws, sTwa,
// bExtrapolate }. The model's answer: status, messages, csv, columns,
// points and svg.
function polarOn(oModel, oJob) {
  const withText = (sText, fn) => withCStringOn(oModel, sText, fn);
  return withBytesOn(oModel, oJob.abProject, (pProject) => withBytesOn(oModel, oJob.abSails, (pSails) =>
    withText(oJob.sProjectName, (pProjectName) => withText(oJob.sSailsName, (pSailsName) =>
      withText(oJob.sTws, (pTws) => withText(oJob.sTwa, (pTwa) => JSON.parse(oModel.UTF8ToString(
        oModel._kelvaron_polar(pProject, oJob.abProject.length, pProjectName, pSails, oJob.abSails.length,
          pSailsName, pTws, pTwa, oJob.bExtrapolate ? 1 : 0)))))))));
}

Object.assign(exports, { polarOn });
