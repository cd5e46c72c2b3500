{"format":"shader/1","name":"Hidden/ShadowCaster","queue":2000,"props":{"_Color":["color",[0,0,0,1]]}}
