// The worker's own code, from the page's script: the model, answering one
// job at a time with its job number.
/* global createKelvaronModel */
const { runModelOn } = require('./model-calls.js');

const pModel = createKelvaronModel();
self.onmessage = (oEvent) => {
  const { nJob, abText, sDate } = oEvent.data;
  pModel.then((oLoaded) => {
    let oAnswer;
    try {
      oAnswer = runModelOn(oLoaded, abText, sDate);
    } catch (oError) {
      oAnswer = { sError: String(oError) };
    }
    oAnswer.nJob = nJob;
    self.postMessage(oAnswer, (oAnswer.aabOutput || []).map((a) => a.buffer));
  }, (oError) => self.postMessage({ nJob, sError: String(oError) }));
};
